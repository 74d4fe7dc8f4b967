/*
 * Checks that settings come back as the kind they were written, from a store in memory and from
 * one backed by an INI file. The table test plants raw variants under one key and puts the four
 * typed reads to each, so conversions and mismatches are pinned side by side. The other tests go
 * through the setters; the INI ones then judge what reached the disk, by comparing bytes or by
 * opening a copy under a new path. Every test builds its own store, and its own folder where it
 * needs one, so none depends on another having run.
 */
#include "store/memorysettingsstore.h"
#include "store/qsettingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptionalText = std::optional<QString>;
using OptionalList = std::optional<QStringList>;
// Lets the optionals serve as column types for addColumn and QFETCH. An empty optional means "no
// value of this kind", which differs from one holding an empty text or list.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalList)

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Text and list reads can say that the kind does not fit; flag and number reads cannot, and
    // fall back to false and 0.
    void typedReadsOfPlantedValues_data()
    {
        QTest::addColumn<QVariant>("planted");
        QTest::addColumn<OptionalText>("text");
        QTest::addColumn<OptionalList>("list");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<qint64>("number");

        // An invalid variant stands for a key that is never planted.
        QTest::newRow("absent") << QVariant() << OptionalText() << OptionalList() << false
                                << qint64(0);
        QTest::newRow("text") << QVariant(u"/opt/runs"_s) << OptionalText(u"/opt/runs"_s)
                              << OptionalList() << false << qint64(0);
        // A variant holding an empty string is still valid, so the key exists and its text is
        // present though empty.
        QTest::newRow("empty text") << QVariant(QString()) << OptionalText(QString())
                                    << OptionalList() << false << qint64(0);
        // The text read keeps the spaces, while the number read ignores them: " 42 " gives 42, and
        // so a true flag.
        QTest::newRow("numeric text") << QVariant(u" 42 "_s) << OptionalText(u" 42 "_s)
                                      << OptionalList() << true << qint64(42);
        // A bool has a number form (0 or 1) but no text form, unlike the integers below.
        QTest::newRow("bool false")
                << QVariant(false) << OptionalText() << OptionalList() << false << qint64(0);
        QTest::newRow("bool true")
                << QVariant(true) << OptionalText() << OptionalList() << true << qint64(1);
        QTest::newRow("integer") << QVariant(120) << OptionalText(u"120"_s) << OptionalList()
                                 << true << qint64(120);
        QTest::newRow("negative") << QVariant(qint64(-5)) << OptionalText(u"-5"_s) << OptionalList()
                                  << true << qint64(-5);
        // 1e300 is far beyond qint64, whose largest value is about 9.22e18, and casting such a
        // double is undefined in C++. The read must stop at a fixed bound just below that limit.
        QTest::newRow("huge double") << QVariant(1e300) << OptionalText(u"1e+300"_s)
                                     << OptionalList() << true << qint64(9'200'000'000'000'000'000);
        // The empty middle entry must keep its place, and a list is never joined into a text.
        QTest::newRow("list of texts")
                << QVariant(QStringList{u"a"_s, QString(), u"b"_s}) << OptionalText()
                << OptionalList(QStringList{u"a"_s, QString(), u"b"_s}) << false << qint64(0);
        QTest::newRow("variant list of texts")
                << QVariant(QVariantList{u"a"_s, u"b"_s}) << OptionalText()
                << OptionalList(QStringList{u"a"_s, u"b"_s}) << false << qint64(0);
        // One entry that is not text spoils the whole list: neither "a" alone nor a converted "3"
        // may come back.
        QTest::newRow("list with a number") << QVariant(QVariantList{u"a"_s, 3}) << OptionalText()
                                            << OptionalList() << false << qint64(0);
        // With no entry of the wrong kind, an empty variant list counts as an empty list of texts,
        // not as a mismatch.
        QTest::newRow("empty list") << QVariant(QVariantList{}) << OptionalText()
                                    << OptionalList(QStringList()) << false << qint64(0);
    }

    void typedReadsOfPlantedValues()
    {
        QFETCH(QVariant, planted);
        QFETCH(OptionalText, text);
        QFETCH(OptionalList, list);
        QFETCH(bool, flag);
        QFETCH(qint64, number);

        MemorySettingsStore store;
        if (planted.isValid())
            store.plant(u"key"_s, planted);
        QCOMPARE(store.contains(u"key"_s), planted.isValid());
        QCOMPARE(store.string(u"key"_s), text);
        QCOMPARE(store.stringList(u"key"_s), list);
        QCOMPARE(store.boolean(u"key"_s), flag);
        QCOMPARE(store.integer(u"key"_s), number);
        // Neither planting nor reading counts as a write.
        QVERIFY(store.writtenKeys().isEmpty());
    }

    void memoryStoreKeepsKindsAndCountsWrites()
    {
        MemorySettingsStore store;
        store.setInteger(u"n"_s, 78);
        store.setBool(u"b"_s, false);
        store.setString(u"s"_s, QString());
        store.setStringList(u"l"_s, {u"x"_s});
        // Writing a key again replaces its value but adds a second entry to the write log, so four
        // keys give five entries in call order.
        store.setInteger(u"n"_s, 10);
        QCOMPARE(store.writtenKeys(), (QStringList{u"n"_s, u"b"_s, u"s"_s, u"l"_s, u"n"_s}));
        // The literal is an int, but the store must hold it as a 64-bit integer.
        QCOMPARE(store.value(u"n"_s).typeId(), int(QMetaType::LongLong));
        QCOMPARE(store.integer(u"n"_s), qint64(10));
        // A false flag reads the same as a missing one, so only contains() proves that it was
        // stored.
        QVERIFY(store.contains(u"b"_s));
        QCOMPARE(store.boolean(u"b"_s), false);
        QCOMPARE(store.string(u"s"_s), OptionalText(QString()));
        QCOMPARE(store.stringList(u"l"_s), OptionalList(QStringList{u"x"_s}));
    }

    // QSettings' INI files keep text only; what a later launch reads must still come back as the
    // kind that was written.
    void qsettingsRoundTripThroughAFreshFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString written = dir.filePath(u"written.ini"_s);
        {
            // The block ends this store before the file is copied, as QSettings writes out pending
            // changes at the latest when it is destroyed.
            QSettingsStore store(written);
            // A bare comma separates list entries in an INI file, so this text must be escaped to
            // come back whole.
            store.setString(u"outputRoot"_s, u"/home/me/runs, old"_s);
            store.setString(u"customPythonPath"_s, QString());
            // Lists of no, one and two entries are tried because their INI forms differ: a single
            // entry looks just like plain text.
            store.setStringList(u"none"_s, {});
            store.setStringList(u"one"_s, {u"owner/name"_s});
            store.setStringList(u"two"_s, {u"a, b"_s, u"c"_s});
            store.setBool(u"off"_s, false);
            store.setBool(u"on"_s, true);
            store.setInteger(u"percent"_s, 78);
            store.setInteger(u"big"_s, 1048576);
        }
        // QSettings caches a file per path inside one process; a copy is read from disk afresh.
        const QString fresh = dir.filePath(u"fresh.ini"_s);
        QVERIFY(QFile::copy(written, fresh));
        QSettingsStore store(fresh);
        QCOMPARE(store.string(u"outputRoot"_s), OptionalText(u"/home/me/runs, old"_s));
        QVERIFY(store.contains(u"customPythonPath"_s));
        QCOMPARE(store.string(u"customPythonPath"_s), OptionalText(QString()));
        QCOMPARE(store.stringList(u"none"_s), OptionalList(QStringList()));
        QCOMPARE(store.stringList(u"one"_s), OptionalList(QStringList{u"owner/name"_s}));
        QCOMPARE(store.stringList(u"two"_s), OptionalList(QStringList{u"a, b"_s, u"c"_s}));
        QVERIFY(store.contains(u"off"_s));
        QCOMPARE(store.boolean(u"off"_s), false);
        QCOMPARE(store.boolean(u"on"_s), true);
        QCOMPARE(store.integer(u"percent"_s), qint64(78));
        QCOMPARE(store.integer(u"big"_s), qint64(1048576));
        QVERIFY(!store.contains(u"absent"_s));
        // A missing key gives no list at all, whereas the stored "none" above gives an empty one.
        QCOMPARE(store.stringList(u"absent"_s), OptionalList());
    }

    // A value the file already holds leaves the file as it is (a rewrite would drop the note
    // and the order below); any other value, even one that reads the same in another form, is
    // written and read back.
    void qsettingsLeavesTheFileAloneForValuesItHolds()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"kept.ini"_s);
        // The last entry, loose=yes, reads as true but is not spelled as the setter would write
        // it.
        const QByteArray planted = "; written by hand\n[General]\nroot=/data/runs\non=true\n"
                                   "off=false\npercent=78\none=owner/name\nloose=yes\n";
        const auto write = [&](const QByteArray &content) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        };
        // QVERIFY returns without a value, so it cannot stand in a lambda that returns bytes; a
        // file that does not open reads as empty.
        const auto read = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        write(planted);
        {
            QSettingsStore store(path);
            store.setString(u"root"_s, u"/data/runs"_s);
            store.setBool(u"on"_s, true);
            store.setBool(u"off"_s, false);
            store.setInteger(u"percent"_s, 78);
            store.setStringList(u"one"_s, {u"owner/name"_s});
            QCOMPARE(read(), planted);
        }

        using Change = std::function<void(QSettingsStore &)>;
        // Each entry makes one change. Its name labels a failure, names the copied file and
        // selects the expected values below.
        const QList<std::pair<QString, Change>> changes{
                {u"text"_s, [](QSettingsStore &s) { s.setString(u"root"_s, u"/data/other"_s); }},
                {u"flag"_s, [](QSettingsStore &s) { s.setBool(u"on"_s, false); }},
                {u"number"_s, [](QSettingsStore &s) { s.setInteger(u"percent"_s, 79); }},
                {u"list"_s,
                 [](QSettingsStore &s) {
                     s.setStringList(u"one"_s, {u"owner/name"_s, u"x"_s});
                 }},
                {u"another form"_s, [](QSettingsStore &s) { s.setBool(u"loose"_s, true); }},
                {u"new key"_s, [](QSettingsStore &s) { s.setInteger(u"fresh"_s, 1); }},
        };
        for (const auto &[what, change] : changes) {
            // Planting afresh keeps the changes from adding up.
            write(planted);
            {
                QSettingsStore store(path);
                change(store);
            }
            QVERIFY2(read() != planted, qPrintable(what));
            // Read from disk afresh (QSettings caches a file per path inside one process).
            const QString copy = dir.filePath(what + u".ini"_s);
            QVERIFY(QFile::copy(path, copy));
            QSettingsStore fresh(copy);
            // Only the changed key may differ: after "number", percent reads 79 while root is
            // still /data/runs.
            QCOMPARE(fresh.string(u"root"_s),
                     OptionalText(what == u"text"_s ? u"/data/other"_s : u"/data/runs"_s));
            QCOMPARE(fresh.boolean(u"on"_s), what != u"flag"_s);
            QCOMPARE(fresh.integer(u"percent"_s), qint64(what == u"number"_s ? 79 : 78));
            // True in all six cases, whether read from the planted "yes" or from the value written
            // over it.
            QCOMPARE(fresh.boolean(u"loose"_s), true);
            QCOMPARE(fresh.contains(u"fresh"_s), what == u"new key"_s);
        }
    }

    // A value another writer changed under an open store is written again when set back: the
    // store's own copy of the file must not be what decides that the file already holds it.
    void qsettingsWritesOverAnotherWritersChange()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"shared.ini"_s);
        QSettingsStore store(path);
        store.setString(u"root"_s, u"/data/runs"_s);
        {
            // Leaving the block closes the file, so the outside change is on disk before the open
            // store writes again.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[General]\nroot=/data/elsewhere\n");
        }
        store.setString(u"root"_s, u"/data/runs"_s);
        // Read from disk afresh (QSettings caches a file per path inside one process).
        const QString copy = dir.filePath(u"copy.ini"_s);
        QVERIFY(QFile::copy(path, copy));
        QCOMPARE(QSettingsStore(copy).string(u"root"_s), OptionalText(u"/data/runs"_s));
    }
};

// The stores need no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
