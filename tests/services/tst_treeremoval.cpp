/*
 * Runs removeChildFolder() against real folders made fresh in a QTemporaryDir for each test, then
 * looks at the disk as well as at the result. Success must leave the parent standing and the
 * targets of links untouched. Failure must carry an errno value, and for some cases the path and
 * the reason as well. writeFile() builds the trees, and setUndeletable() makes one folder refuse
 * the removal of its entries.
 */
#include "services/treeremoval.h"

#include "undeletable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Creates missing parent folders first, so a test can name a deep path in one call. A failed
// QVERIFY returns from this helper only: the test is marked as failed, but its next lines still
// run.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestTreeRemoval : public QObject
{
    Q_OBJECT

private slots:
    void removesWholeTree()
    {
        QTemporaryDir temp;
        const QString run = temp.filePath(u"run"_s);
        writeFile(run + u"/run_spec.json"_s);
        // A folder listing leaves out dot files unless asked for them, and one left behind would
        // keep the folder from being removed.
        writeFile(run + u"/.hidden"_s);
        writeFile(run + u"/adapters/0000100_adapters.safetensors"_s);
        writeFile(run + u"/adapters/deep/er/still/file"_s);
        QVERIFY(QDir().mkpath(run + u"/empty"_s));
        QVERIFY(TreeRemoval::removeChildFolder(temp.path(), u"run"_s).hasValue());
        QVERIFY(!QFileInfo::exists(run));
        QVERIFY(QFileInfo::exists(temp.path()));
    }

    // Links inside the tree go as links; what they point to stays, wherever it is.
    void linksInsideAreNotFollowed()
    {
        QTemporaryDir temp;
        const QString outside = temp.filePath(u"precious"_s);
        writeFile(outside + u"/keep.txt"_s);
        writeFile(temp.filePath(u"lonely.txt"_s));
        const QString run = temp.filePath(u"run"_s);
        writeFile(run + u"/metrics.json"_s);
        QVERIFY(QFile::link(outside, run + u"/adapters"_s));
        QVERIFY(QFile::link(temp.filePath(u"lonely.txt"_s), run + u"/file-link"_s));
        // QFileInfo::exists() follows links and is false for this one, so a removal that asked it
        // first would skip the link and then find the folder not empty.
        QVERIFY(QFile::link(temp.filePath(u"absent"_s), run + u"/dangling"_s));

        QVERIFY(TreeRemoval::removeChildFolder(temp.path(), u"run"_s).hasValue());
        QVERIFY(!QFileInfo::exists(run));
        QVERIFY(QFileInfo::exists(outside + u"/keep.txt"_s));
        QVERIFY(QFileInfo::exists(temp.filePath(u"lonely.txt"_s)));
    }

    // The link itself is the named child here, so nothing may be removed, neither the link nor
    // what it points to.
    void linkAsTargetIsRefused()
    {
        QTemporaryDir temp;
        const QString outside = temp.filePath(u"precious"_s);
        writeFile(outside + u"/keep.txt"_s);
        const QString link = temp.filePath(u"run-link"_s);
        QVERIFY(QFile::link(outside, link));

        const auto result = TreeRemoval::removeChildFolder(temp.path(), u"run-link"_s);
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().path, link);
        QCOMPARE(result.error().errorNumber, ELOOP);
        QCOMPARE(result.error().reason, u"it is a symbolic link, not a folder"_s);
        QVERIFY(QFileInfo::exists(outside + u"/keep.txt"_s));
        // isSymLink() looks at the link itself, where exists() would answer for the folder behind
        // it.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The parent is the caller's own folder: reached through a link it is still that folder.
    void parentThroughALink()
    {
        QTemporaryDir temp;
        writeFile(temp.filePath(u"real/run/metrics.json"_s));
        writeFile(temp.filePath(u"real/other/metrics.json"_s));
        QVERIFY(QFile::link(temp.filePath(u"real"_s), temp.filePath(u"linked"_s)));
        QVERIFY(TreeRemoval::removeChildFolder(temp.filePath(u"linked"_s), u"run"_s).hasValue());
        QVERIFY(!QFileInfo::exists(temp.filePath(u"real/run"_s)));
        QVERIFY(QFileInfo::exists(temp.filePath(u"real/other/metrics.json"_s)));
    }

    // Joined to the parent's path, the empty name and "." would mean the parent itself, ".." the
    // folder above it, and "inner/run" a folder further down.
    void nameMustBeOneEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << u"."_s;
        QTest::newRow("dot dot") << u".."_s;
        QTest::newRow("two levels") << u"inner/run"_s;
    }

    void nameMustBeOneEntry()
    {
        QFETCH(QString, name);
        QTemporaryDir temp;
        // Makes "inner/run" a real folder, so the "two levels" row is refused for its form and not
        // because nothing is there.
        writeFile(temp.filePath(u"inner/run/metrics.json"_s));
        const auto result = TreeRemoval::removeChildFolder(temp.path(), name);
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().errorNumber, EINVAL);
        QVERIFY(QFileInfo::exists(temp.filePath(u"inner/run/metrics.json"_s)));
    }

    void missingFolderIsAnError()
    {
        QTemporaryDir temp;
        const auto result = TreeRemoval::removeChildFolder(temp.path(), u"gone"_s);
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().errorNumber, ENOENT);
    }

    // What can go goes; the first entry that could not is reported, never a success.
    void partialFailureIsReported()
    {
        QTemporaryDir temp;
        const QString run = temp.filePath(u"run"_s);
        writeFile(run + u"/a.txt"_s);
        writeFile(run + u"/locked/stuck.bin"_s);
        // The folder is locked, not the file: removing an entry changes the folder that holds it.
        if (!setUndeletable(run + u"/locked"_s, true))
            QSKIP("this file system cannot make an undeletable folder");
        const auto result = TreeRemoval::removeChildFolder(temp.path(), u"run"_s);
        // Undone before the checks, because a failing check returns at once and QTemporaryDir
        // could not then clear the folder.
        QVERIFY(setUndeletable(run + u"/locked"_s, false));

        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().path, run + u"/locked/stuck.bin"_s);
        // The system's own refusal, not a by-product of probing the file as a folder.
        const int refusal = result.error().errorNumber;
        // A folder without write permission gives EACCES, an immutable one EPERM; which of them
        // comes depends on the user running the test.
        QVERIFY2(refusal == EPERM || refusal == EACCES, std::strerror(refusal));
        QCOMPARE(result.error().reason, QString::fromLocal8Bit(std::strerror(refusal)));
        QVERIFY(!QFileInfo::exists(run + u"/a.txt"_s));
        QVERIFY(QFileInfo::exists(run + u"/locked/stuck.bin"_s));
    }
};

QTEST_GUILESS_MAIN(TestTreeRemoval)
#include "tst_treeremoval.moc"
