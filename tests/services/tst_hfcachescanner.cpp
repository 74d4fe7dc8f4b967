/*
 * Checks how the model cache folder is located, how folder names turn into repository ids, and how
 * a scan sorts and filters what it finds. The scan tests build a real temporary folder, give its
 * entries modification times relative to one fixed moment, and compare the returned lists in
 * order. The location tests pass in their own environment and home folder, so the settings of the
 * machine running them play no part.
 */
#include "services/hfcachescanner.h"

#include "filetime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// A fixed moment instead of the current time, so that the expected dates and their order are the
// same on every run.
const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);

// Makes an entry (a folder, or an empty file) with a given age relative to base.
void makeEntry(const QString &root, const QString &name, int ageSeconds, bool folder = true)
{
    // A larger age means an older entry: 100 gives base minus 100 seconds, which sorts after an
    // entry of age 10.
    const QString path = QDir(root).filePath(name);
    if (folder) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The date is set last, once the folder exists or the file object has gone out of scope and
    // closed, so that creating the entry cannot overwrite it.
    QVERIFY(setModified(path, base.addSecs(-ageSeconds)));
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList ids(const QList<HFCachedAsset> &assets)
{
    QStringList result;
    for (const HFCachedAsset &asset : assets)
        result << asset.id();
    return result;
}

} // namespace

class TestHFCacheScanner : public QObject
{
    Q_OBJECT

private slots:
    void cacheRoot_data()
    {
        QTest::addColumn<QString>("hubCache");
        QTest::addColumn<QString>("hfHome");
        QTest::addColumn<QString>("expected");

        // A marker for a variable that is absent, since an empty string in a row means a variable
        // that is set but empty. Both cases must fall through to the next source.
        const QString unset = u"<unset>"_s;
        QTest::newRow("HF_HUB_CACHE wins") << u"/data/hub"_s << u"/data/hf"_s << u"/data/hub"_s;
        // HF_HUB_CACHE is taken as it stands, while HF_HOME names the parent and gets "/hub"
        // appended.
        QTest::newRow("HF_HOME gets hub") << unset << u"/data/hf"_s << u"/data/hf/hub"_s;
        QTest::newRow("empty HF_HUB_CACHE falls through")
                << QString() << u"/data/hf"_s << u"/data/hf/hub"_s;
        QTest::newRow("both empty: home folder")
                << QString() << QString() << u"/home/me/.cache/huggingface/hub"_s;
        QTest::newRow("both unset: home folder")
                << unset << unset << u"/home/me/.cache/huggingface/hub"_s;
        QTest::newRow("no tilde expansion") << u"~/hub"_s << unset << u"~/hub"_s;
        QTest::newRow("relative kept relative") << unset << u"hf"_s << u"hf/hub"_s;
    }

    void cacheRoot()
    {
        QFETCH(QString, hubCache);
        QFETCH(QString, hfHome);
        QFETCH(QString, expected);
        // Starts out empty rather than as a copy of the process environment, so only the variables
        // of the row are present.
        QProcessEnvironment environment;
        if (hubCache != u"<unset>"_s)
            environment.insert(u"HF_HUB_CACHE"_s, hubCache);
        if (hfHome != u"<unset>"_s)
            environment.insert(u"HF_HOME"_s, hfHome);
        QCOMPARE(HFCacheScanner::cacheRoot(environment, u"/home/me"_s), expected);
    }

    void stripPrefix_data()
    {
        QTest::addColumn<QString>("name");
        // The column type must match the type fetched in the test function exactly, which is why
        // the rows use a typed empty optional and not std::nullopt.
        QTest::addColumn<std::optional<QString>>("hfID");

        const std::optional<QString> none;
        QTest::newRow("org and name")
                << u"models--Qwen--Qwen3-0.6B"_s << std::optional(u"Qwen/Qwen3-0.6B"_s);
        QTest::newRow("no organisation") << u"models--gpt2"_s << none;
        QTest::newRow("empty name") << u"models--org--"_s << none;
        // After the prefix is removed "--name" is left, which splits into an empty organisation
        // and "name"; an id needs both halves.
        QTest::newRow("empty organisation") << u"models----name"_s << none;
        QTest::newRow("later separators stay")
                << u"models--org--name--beta"_s << std::optional(u"org/name--beta"_s);
        // Only the first separator splits. "org----name" is cut after "org", and the two dashes
        // that remain belong to the name, giving "org/--name".
        QTest::newRow("double separator")
                << u"models--org----name"_s << std::optional(u"org/--name"_s);
        QTest::newRow("triple dash") << u"models--org---name"_s << std::optional(u"org/-name"_s);
        QTest::newRow("capital prefix") << u"Models--org--name"_s << none;
        QTest::newRow("prefix only") << u"models--"_s << none;
    }

    void stripPrefix()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, hfID);
        QCOMPARE(HFCacheScanner::stripPrefix(name, u"models--"_s), hfID);
    }

    void scanFolder()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = root.path();
        makeEntry(path, u"models--Qwen--Qwen3-0.6B"_s, 100);
        makeEntry(path, u"models--org--newest"_s, 10);
        makeEntry(path, u"datasets--org--set"_s, 50);
        // This file and the four unwanted folders below have age 0, newer than the entries that
        // count, so any that slipped through would appear at the front of a list.
        makeEntry(path, u"version.txt"_s, 0, false);
        makeEntry(path, u"spaces--org--app"_s, 0);
        makeEntry(path, u"models--gpt2"_s, 0);
        makeEntry(path, u"Models--org--capital"_s, 0);
        makeEntry(path, u".locks"_s, 0);
        // A plain file with a repository name counts too: only the name decides.
        makeEntry(path, u"datasets--org--file.bin"_s, 500, false);

        const auto result = HFCacheScanner::scan(path);
        // Newest first: age 10 comes before age 100, although the entries were created the other
        // way round.
        QCOMPARE(ids(result.models),
                 QStringList({u"model:org/newest"_s, u"model:Qwen/Qwen3-0.6B"_s}));
        QCOMPARE(ids(result.datasets),
                 QStringList({u"dataset:org/set"_s, u"dataset:org/file.bin"_s}));
        const HFCachedAsset &qwen = result.models.at(1);
        QCOMPARE(qwen.hfID, u"Qwen/Qwen3-0.6B"_s);
        QCOMPARE(qwen.kind, HFCachedAsset::Kind::model);
        QCOMPARE(qwen.modifiedAt, base.addSecs(-100));
    }

    // An entry whose date cannot be read (a dangling link) comes last; equal dates keep the
    // listing's order, whatever it is, so only the set of the tied pair is checked.
    void unreadableDateSortsLast()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        makeEntry(root.path(), u"models--a--old"_s, 1000);
        // The link is made directly instead of through makeEntry, because its target does not
        // exist and there is nothing to set a date on.
        QVERIFY(QFile::link(root.filePath(u"nowhere"_s), root.filePath(u"models--a--dangling"_s)));
        makeEntry(root.path(), u"models--a--tie1"_s, 5);
        makeEntry(root.path(), u"models--a--tie2"_s, 5);

        const auto models = HFCacheScanner::scan(root.path()).models;
        // Checked before the entries are accessed by index, which requires that they exist.
        QCOMPARE(models.size(), 4);
        QCOMPARE(QSet<QString>({models.at(0).hfID, models.at(1).hfID}),
                 QSet<QString>({u"a/tie1"_s, u"a/tie2"_s}));
        QCOMPARE(models.at(2).hfID, u"a/old"_s);
        QCOMPARE(models.at(3).hfID, u"a/dangling"_s);
        // The unreadable date is replaced by a fixed very early one, which is what puts the entry
        // at the end of a newest-first list.
        QCOMPARE(models.at(3).modifiedAt, HFCachedAsset::distantPast());
    }

    // A path that does not exist and a path that is a plain file are both treated as an empty
    // cache, not as an error.
    void missingFolderGivesEmptyLists()
    {
        QTemporaryDir root;
        QCOMPARE(HFCacheScanner::scan(root.filePath(u"absent"_s)), HFCacheScanner::ScanResult{});
        QFile file(root.filePath(u"plain"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(HFCacheScanner::scan(file.fileName()), HFCacheScanner::ScanResult{});
    }

    void assetIdentity()
    {
        // The id is built from kind and repository only, so it stays the same when the folder is
        // modified, while equality also compares the date. A caller can thus recognise the same
        // asset and still notice that it changed.
        const HFCachedAsset a{u"org/name"_s, HFCachedAsset::Kind::dataset, base};
        HFCachedAsset b = a;
        b.modifiedAt = base.addSecs(1);
        QCOMPARE(a.id(), u"dataset:org/name"_s);
        QCOMPARE(a.id(), b.id());
        QVERIFY(a != b);
        // Equal values must hash equally, or lookups in a QSet or QHash would miss them.
        QCOMPARE(qHash(a), qHash(HFCachedAsset(a)));
        QCOMPARE(fromRawValue<HFCachedAsset::Kind>(u"model"), HFCachedAsset::Kind::model);
        QCOMPARE(fromRawValue<HFCachedAsset::Kind>(u"dataset"), HFCachedAsset::Kind::dataset);
        // Raw values match by exact case; an unknown one gives no value instead of a default kind.
        QCOMPARE(fromRawValue<HFCachedAsset::Kind>(u"Model"), std::nullopt);
        QVERIFY(HFCachedAsset::distantPast() < QDateTime::fromSecsSinceEpoch(0));
    }
};

QTEST_GUILESS_MAIN(TestHFCacheScanner)
#include "tst_hfcachescanner.moc"
