// Copying a run's adapters folder from a machine over its shared connection: every byte of
// every file, hostile names included; a copy cut off goes on from the byte each file had; what
// a machine lists outside the folder is refused; a missing folder is said in words.
#include "remote/remotefoldercopy.h"
#include "remote/remoterunfolder.h"
#include "remote/remoteshell.h"
#include "remotefixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Builds a run's folder on the tests' machine, whose home is on this disk, so that what the ssh
// connection copied or removed can be checked by reading files directly. The tests share one
// connection and one remote folder, made once before the first of them; copies go to separate
// places under a temporary folder. Resuming is tested by filling a copy's partial folder before it
// starts and by cancelling one midway. The last test builds its own tree for each row, because the
// rows remove parts of it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The result is not looked at: if the folder could not be made, opening the file below fails
    // and the caller gets false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so comparing two results does not prove that either
// file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes in each run. Their lack of a pattern makes a shifted,
    // repeated or missing piece show up in a comparison.
    QRandomGenerator generator(42);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Names a run's files may have, and some that only a hostile machine would make.
const QStringList names{u"adapters.safetensors"_s,
                        u"adapter_config.json"_s,
                        u"0000100_adapters.safetensors"_s,
                        u"nested/deeper/notes.txt"_s,
                        u"it's $(touch pwned) `x`.bin"_s,
                        u"-n"_s,
                        u"line\nbreak"_s,
                        u"empty"_s};

// True means only that the copy came to an end; callers look at error() for how. The wait counts
// signals that come while it runs, so this relies on finished() arriving through the event loop
// and not from within start().
bool copied(RemoteFolderCopy &copy)
{
    QSignalSpy finished(&copy, &RemoteFolderCopy::finished);
    copy.start();
    return finished.wait(SshWait);
}

} // namespace

class TestRemoteFolderCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<RemoteFixture>();
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->server.error()));
        // Made with the address of the fixture's askpass, so the fixture must outlive the
        // connection.
        m_connection = std::make_unique<SshConnection>(m_fixture->setup, m_fixture->machine(),
                                                       &m_fixture->askpass);
        m_remote = m_fixture->server.home() + u"/runs/run 'one'/adapters"_s;
        for (const QString &name : names) {
            // The large file has 3145745 bytes, 17 past a whole number of MiB, so its last piece
            // is a short one. The small files repeat their own names, so that two of them swapped
            // would be noticed.
            const QByteArray bytes = name == u"adapters.safetensors"
                                             ? noise(3 * 1024 * 1024 + 17)
                                             : (name == u"empty" ? QByteArray()
                                                                 : name.toUtf8().repeated(40));
            QVERIFY(writeFile(m_remote + u'/' + name, bytes));
        }
    }
    void cleanupTestCase()
    {
        // Null if the fixture failed to start, as cleanup runs after a failed initTestCase too.
        if (m_connection)
            m_connection->disconnectFromMachine();
        // The connection goes first because it was given a pointer into the fixture.
        m_connection.reset();
        m_fixture.reset();
    }

    void copiesEveryByte();
    void goesOnFromTheBytesThatArrived();
    void refusesNamesOutsideTheFolder_data();
    void refusesNamesOutsideTheFolder();
    void missingFolderIsSaid();
    void removesOnlyInsideTheOutputFolder_data();
    void removesOnlyInsideTheOutputFolder();

private:
    std::unique_ptr<RemoteFixture> m_fixture;
    std::unique_ptr<SshConnection> m_connection;
    // The run's adapters folder as an absolute path, usable both by the copy and for reading the
    // files here.
    QString m_remote;
    QTemporaryDir m_local;
};

void TestRemoteFolderCopy::copiesEveryByte()
{
    const QString destination = m_local.path() + u"/copied/adapters"_s;
    // A copy there already gives way to the new one as a whole.
    QVERIFY(writeFile(destination + u"/stale.bin"_s, "old"));
    // Written with ~ here, while other copies get the absolute m_remote; both name the same
    // folder.
    RemoteFolderCopy copy(*m_connection, u"~/runs/run 'one'/adapters"_s, destination);
    QSignalSpy progress(&copy, &RemoteFolderCopy::progressChanged);
    QVERIFY(copied(copy));
    QVERIFY2(!copy.error(), qPrintable(copy.error().value_or(QString())));
    // More than two signals show that progress is told along the way and not just at the start and
    // the end.
    QVERIFY(progress.size() > 2);
    QVERIFY(copy.totalBytes() > 3 * 1024 * 1024);
    QCOMPARE(copy.copiedBytes(), copy.totalBytes());
    for (const QString &name : names)
        QCOMPARE(readFile(destination + u'/' + name), readFile(m_remote + u'/' + name));
    // Needs a check of its own: in the loop above a missing file and an empty one compare as
    // equal.
    QVERIFY(QFile::exists(destination + u"/empty"_s));
    QVERIFY(!QFile::exists(destination + u"/stale.bin"_s));
    QVERIFY(!QFileInfo::exists(copy.partialFolder()));
    // A command run from a hostile name would leave its file where the shell stood, so both the
    // copied folder and the home folder are looked at.
    QVERIFY(!QFile::exists(m_fixture->server.home() + u"/runs/run 'one'/adapters/pwned"_s));
    QVERIFY(!QFile::exists(m_fixture->server.home() + u"/pwned"_s));
}

void TestRemoteFolderCopy::goesOnFromTheBytesThatArrived()
{
    const QString destination = m_local.path() + u"/resumed/adapters"_s;
    // The partial folder is known before start(), which lets the test put files there as if an
    // earlier copy had left them.
    RemoteFolderCopy copy(*m_connection, m_remote, destination);
    // A copy cut off: the first bytes of the large file arrived, another file whole. The bytes
    // that arrived are marked, so that the result shows they were not fetched again.
    const QByteArray large = readFile(m_remote + u"/adapters.safetensors"_s);
    // An odd count, 1048579, so that going on from a rounded offset would give wrong bytes.
    const qsizetype arrived = 1024 * 1024 + 3;
    QVERIFY(writeFile(copy.partialFolder() + u"/adapters.safetensors"_s, QByteArray(arrived, 'X')));
    QVERIFY(writeFile(copy.partialFolder() + u"/adapter_config.json"_s,
                      readFile(m_remote + u"/adapter_config.json"_s)));
    // Longer than the file there: a copy of another version, fetched anew.
    QVERIFY(writeFile(copy.partialFolder() + u"/-n"_s, QByteArray(5000, 'Y')));
    QVERIFY(copied(copy));
    QVERIFY2(!copy.error(), qPrintable(copy.error().value_or(QString())));
    // The marked bytes must survive and the remaining 2097166 come from the machine. A copy begun
    // again from zero would have no X run at its head.
    QCOMPARE(readFile(destination + u"/adapters.safetensors"_s),
             QByteArray(arrived, 'X') + large.mid(arrived));
    // The file there is its two-character name 40 times, 80 bytes, so the 5000 bytes put in its
    // place cannot be the start of it.
    QCOMPARE(readFile(destination + u"/-n"_s), readFile(m_remote + u"/-n"_s));

    // Cancelled midway, then copied again: whole.
    const QString again = m_local.path() + u"/again/adapters"_s;
    RemoteFolderCopy second(*m_connection, m_remote, again);
    QSignalSpy finished(&second, &RemoteFolderCopy::finished);
    connect(&second, &RemoteFolderCopy::progressChanged, &second, [&second] {
        // Cancels only strictly between nothing and everything copied, so that there is something
        // to go on from and something left to fetch.
        if (second.copiedBytes() > 0 && second.copiedBytes() < second.totalBytes())
            second.cancel();
    });
    second.start();
    QVERIFY(finished.wait(SshWait));
    // A cancelled copy finishes too, but without an error.
    QVERIFY(!second.error());
    // Drops the connections to its signals, the cancelling one above included; otherwise the
    // second start would be cancelled midway again. copied() makes a spy of its own afterwards.
    second.disconnect();
    QVERIFY(copied(second));
    QVERIFY2(!second.error(), qPrintable(second.error().value_or(QString())));
    for (const QString &name : names)
        QCOMPARE(readFile(again + u'/' + name), readFile(m_remote + u'/' + name));
}

void TestRemoteFolderCopy::refusesNamesOutsideTheFolder_data()
{
    QTest::addColumn<QByteArray>("listing");
    // The lengths are given because a C string would end at the NUL, which belongs to the entry:
    // "3 " is 2 bytes, the path 12 and the NUL 1, which makes 15.
    QTest::newRow("a parent") << QByteArray("3 ./../escaped\0", 15);
    // Goes down into a and then up twice, so it ends outside although it starts with a name
    // inside.
    QTest::newRow("a parent inside") << QByteArray("3 ./a/../../b\0", 14);
    QTest::newRow("absolute") << QByteArray("3 /etc/passwd\0", 14);
    QTest::newRow("an empty part") << QByteArray("3 ./a//b\0", 9);
    QTest::newRow("no size") << QByteArray("./a\0", 4);
    QTest::newRow("a negative size") << QByteArray("-3 ./a\0", 7);
}

void TestRemoteFolderCopy::refusesNamesOutsideTheFolder()
{
    QFETCH(QByteArray, listing);
    // A good entry stands before the bad one: a single refused entry refuses the whole listing,
    // not just itself.
    QCOMPARE(RemoteFolderCopy::readListing(QByteArray("5 ./fine\0", 9) + listing), std::nullopt);
    // The size ends at the first space and the name at the NUL, so later spaces, quotes and
    // newlines stay in the name. The leading ./ is taken off.
    QCOMPARE(RemoteFolderCopy::readListing(QByteArray("5 ./a b/it's\n\0", 14)),
             (std::optional<QList<RemoteFolderCopy::File>>(
                     QList<RemoteFolderCopy::File>{{u"a b/it's\n"_s, 5}})));
}

void TestRemoteFolderCopy::missingFolderIsSaid()
{
    RemoteFolderCopy copy(*m_connection, u"~/runs/gone/adapters"_s,
                          m_local.path() + u"/missing/adapters"_s);
    // A missing folder still ends in finished(); the failure is told by error() alone.
    QVERIFY(copied(copy));
    QVERIFY(copy.error());
    QVERIFY2(copy.error()->contains(u"~/runs/gone/adapters is not on"), qPrintable(*copy.error()));
    // A failed copy must leave no destination folder that could pass for a finished one.
    QVERIFY(!QFileInfo::exists(m_local.path() + u"/missing/adapters"_s));
}

void TestRemoteFolderCopy::removesOnlyInsideTheOutputFolder_data()
{
    using Removal = RemoteRunFolder::Removal;
    QTest::addColumn<QString>("runFolder");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<Removal>("removal");
    QTest::addColumn<QString>("stays"); // what must still be there, relative to home
    const QString output = u"~/out"_s;
    QTest::newRow("inside") << u"~/out/run a"_s << output << Removal::removed << u"out"_s;
    QTest::newRow("a hostile name")
            << u"~/out/it's $(touch pwned) `x`"_s << output << Removal::removed << u"out"_s;
    // Only what lies below the output folder may go; the folder itself counts as outside, or the
    // other runs would go with it.
    QTest::newRow("the output folder") << output << output << Removal::outside << u"out/run b"_s;
    QTest::newRow("home") << u"~"_s << output << Removal::outside << u"out/run b"_s;
    // By its text this path is inside, but the link leads to elsewhere, so the answer must depend
    // on where the path really ends.
    QTest::newRow("a link out of it")
            << u"~/out/link"_s << output << Removal::outside << u"elsewhere/keep"_s;
    // The path starts with the output folder's name and still leaves it, so comparing prefixes
    // would not be enough.
    QTest::newRow("a parent") << u"~/out/../elsewhere"_s << output << Removal::outside
                              << u"elsewhere/keep"_s;
    QTest::newRow("gone") << u"~/out/none"_s << output << Removal::gone << u"out/run b"_s;
    // The run folder exists here and must stay, because without an output folder nothing can be
    // shown to lie inside it.
    QTest::newRow("no output folder")
            << u"~/out/run b"_s << u"~/nothere"_s << Removal::noOutputFolder << u"out/run b"_s;
}

void TestRemoteFolderCopy::removesOnlyInsideTheOutputFolder()
{
    QFETCH(QString, runFolder);
    QFETCH(QString, outputFolder);
    QFETCH(RemoteRunFolder::Removal, removal);
    QFETCH(QString, stays);
    const QString home = m_fixture->server.home();
    // Written anew for each row, since a row before may have removed a run folder.
    for (const QString &name : {u"out/run a/adapters/a.bin"_s, u"out/run b/keep"_s,
                                u"out/it's $(touch pwned) `x`/keep"_s, u"elsewhere/keep"_s})
        QVERIFY(writeFile(home + u'/' + name, "x"));
    // A link cannot be made over an existing name, so the one from the row before goes first. On
    // the first row there is none, and the failed removal does not matter.
    QFile::remove(home + u"/out/link"_s);
    QVERIFY(QFile::link(home + u"/elsewhere"_s, home + u"/out/link"_s));

    RemoteShell *shell = m_connection->openShell(this);
    std::optional<Expected<RemoteShell::Reply, SshFailure>> reply;
    shell->run(RemoteRunFolder::removalScript(runFolder, outputFolder), this,
               [&reply](const Expected<RemoteShell::Reply, SshFailure> &r) { reply = r; });
    QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), SshWait);
    shell->close();
    shell->deleteLater();
    // Checks that the script was answered at all, before its output is read for what became of the
    // folder.
    QVERIFY(*reply);
    QCOMPARE(RemoteRunFolder::readRemoval((*reply)->output), std::optional(removal));
    QVERIFY2(QFileInfo::exists(home + u'/' + stays), qPrintable(stays));
    // The script got the path with ~, which means nothing to QFileInfo, so the home folder is put
    // in its place: ~/out/run a becomes out/run a below home.
    if (removal == RemoteRunFolder::Removal::removed)
        QVERIFY(!QFileInfo::exists(QString(runFolder).replace(u"~"_s, home)));
    QVERIFY(!QFile::exists(home + u"/pwned"_s));
    // Each outcome in the rows, success included, must have words to show.
    QVERIFY(!RemoteRunFolder::removalText(removal, runFolder, u"gpu-box"_s).isEmpty());
}

// Nothing here draws, so a main without a GUI is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestRemoteFolderCopy)
#include "tst_remotefoldercopy.moc"
