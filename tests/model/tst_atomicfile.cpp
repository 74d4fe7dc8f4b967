/*
 * Checks that a replace through AtomicFile::write ends with either the whole new content or the
 * whole old one, and with no temporary file left after it returns. Several tests run twice, once
 * for each Sync value, in a subfolder that freshFolder empties first. For the killed writer, the
 * test starts this same executable again with --interrupted-write; main hands that to
 * interruptedWrite, which reports on standard output and then blocks until the parent kills it.
 */
#include "model/atomicfile.h"
#include "support/filesizelimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

// Lets the enum be stored in a test table, where replaces_data declares it as a column and QFETCH
// reads it back.
Q_DECLARE_METATYPE(tessarine::AtomicFile::Sync)

namespace {

const QByteArray OldContent = "old content, whole\n";

// A file that cannot be opened yields a marker text rather than an empty array, so a missing file
// is not mistaken for an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets up files without going through AtomicFile, so the starting state does not depend on the
// code under test.
bool writePlain(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The files in `folder` other than `keep`: what a write left beside its target.
QStringList leftBeside(const QString &folder, const QString &keep)
{
    // Hidden is needed to see names that begin with a dot. Folders are not listed, because Dirs is
    // not among the filters.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(keep);
    return names;
}

// Run as a child: starts replacing `path`, writes part of the new content, says so, and then
// waits to be killed, as an application that crashes in the middle of a write.
int interruptedWrite(const char *path)
{
    const auto written = AtomicFile::write(
            QString::fromLocal8Bit(path),
            [](QIODevice &file) {
                file.write(QByteArray(100000, 'n'));
                constexpr char ready[] = "writing\n";
                // Goes straight to the descriptor. Buffered output to a pipe could stay in the
                // process, which never gets to flush it, and the parent would wait in vain. The
                // size less one drops the terminating zero: 9 - 1 = 8 bytes.
                if (::write(STDOUT_FILENO, ready, sizeof ready - 1) < 0)
                    return false;
                // pause returns after a handled signal, so it is called in a loop; the callback
                // must not return and let the replace go on.
                for (;;)
                    ::pause();
            },
            AtomicFile::Sync::none);
    return written ? 0 : 1;
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The rows of one test share a folder name, so whatever the first row left has to go before
    // the second one starts.
    QString freshFolder(const QString &name) const
    {
        const QString folder = m_dir.filePath(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void replaces_data()
    {
        QTest::addColumn<AtomicFile::Sync>("sync");
        QTest::newRow("synced") << AtomicFile::Sync::toDisk;
        QTest::newRow("unsynced") << AtomicFile::Sync::none;
    }

    void replaces()
    {
        QFETCH(AtomicFile::Sync, sync);
        const QString folder = freshFolder(u"replace"_s);
        const QString path = folder + u"/metrics.json"_s;
        QVERIFY(writePlain(path, OldContent));
        // Narrows the mode to owner read and write, so that the check further down notices a
        // replace that widens it.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

        QVERIFY(AtomicFile::write(
                path, [](QIODevice &file) { return file.write("new") == 3; }, sync));
        QCOMPARE(contentOf(path), "new");
        // Qt also reports what the current user may do, in separate User flags. The mask drops
        // those and keeps the nine bits of owner, group and others.
        constexpr QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner
                                                | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::WriteGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::WriteOther
                                                | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), QStringList());
    }

    void failedWriteLeavesTheOldFileWhole_data() { replaces_data(); }

    void failedWriteLeavesTheOldFileWhole()
    {
        QFETCH(AtomicFile::Sync, sync);
        const QString folder = freshFolder(u"failed"_s);
        const QString path = folder + u"/metrics.json"_s;
        QVERIFY(writePlain(path, OldContent));

        const auto written = AtomicFile::write(
                path,
                [](QIODevice &file) {
                    // Content is written before the callback gives up by returning false, so there
                    // is partial data to discard.
                    file.write(QByteArray(70000, 'p'));
                    return false;
                },
                sync);
        QVERIFY(!written);
        QCOMPARE(contentOf(path), OldContent);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), QStringList());
    }

    void failureNamesTheSystemsReason()
    {
        const QString folder = freshFolder(u"no-folder"_s);
        const auto written = AtomicFile::write(folder + u"/missing/metrics.json"_s, "x");
        QVERIFY(!written);
        QCOMPARE(written.error().kind, DataError::Kind::writeFailed);
        QVERIFY(!written.error().message().isEmpty());
    }

    // A write that stops part of the way (the disk full, or the file at its size limit) says
    // what the system said, not "Unknown error", and leaves the old file as it was.
    void fullDiskSaysWhy_data() { replaces_data(); }

    void fullDiskSaysWhy()
    {
        QFETCH(AtomicFile::Sync, sync);
        const QString folder = freshFolder(u"full"_s);
        const QString path = folder + u"/metrics.json"_s;
        QVERIFY(writePlain(path, OldContent));
        // Declared outside the block so that the result outlives the limit and can be checked
        // after it.
        Expected<void, DataError> written;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            written = AtomicFile::write(
                    path,
                    [](QIODevice &file) {
                        // One chunk fits under the limit of 4096 bytes; the second would bring the
                        // file to 6000 and crosses it after 1096 bytes.
                        const QByteArray chunk(3000, 'n');
                        return file.write(chunk) == chunk.size()
                               && file.write(chunk) == chunk.size();
                    },
                    sync);
        }
        QVERIFY(!written);
        // EFBIG is what the system reports for a write past the file size limit. Comparing with
        // Qt's text for it avoids spelling out a message that depends on the locale.
        QCOMPARE(written.error().message(), qt_error_string(EFBIG));
        QCOMPARE(contentOf(path), OldContent);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), QStringList());
    }

    // An application killed in the middle of a replace: the old file stays whole, and the
    // partial temporary file is known for abandoned only once its writer is gone.
    void replaceInterruptedBeforeTheRename()
    {
        const QString folder = freshFolder(u"interrupted"_s);
        const QString path = folder + u"/metrics.json"_s;
        QVERIFY(writePlain(path, OldContent));

        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {u"--interrupted-write"_s, path});
        QVERIFY(writer.waitForStarted());
        // The child prints only after its callback has written content, so the folder must not be
        // inspected before this line arrives.
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readAll(), "writing\n");

        const QStringList partial = leftBeside(folder, u"metrics.json"_s);
        QCOMPARE(partial.size(), 1);
        QVERIFY2(partial.first().startsWith(u"metrics.json."_s), qPrintable(partial.first()));
        // The temporary name is the target's name, a dot and six characters: 13 + 6 = 19 here.
        QCOMPARE(partial.first().size(), qsizetype(u"metrics.json."_s.size() + 6));
        QCOMPARE(contentOf(path), OldContent);
        // A write in progress is left alone.
        QCOMPARE(AtomicFile::removeAbandoned(path), 0);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), partial);

        ::kill(pid_t(writer.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the child has no chance to tidy up. Waiting makes sure it
        // is gone before removeAbandoned is asked again, which then counts 1 instead of 0.
        QVERIFY(writer.waitForFinished());
        QCOMPARE(contentOf(path), OldContent);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), partial);

        QCOMPARE(AtomicFile::removeAbandoned(path), 1);
        QCOMPARE(leftBeside(folder, u"metrics.json"_s), QStringList());
        QCOMPARE(contentOf(path), OldContent);
        // The next replace goes through as usual.
        QVERIFY(AtomicFile::write(path, "after"));
        QCOMPARE(contentOf(path), "after");
    }

    void onlyTemporaryFilesOfTheFileAreAbandoned()
    {
        const QString folder = freshFolder(u"names"_s);
        const QStringList abandoned{u"metrics.json.a1B2c3"_s, u"metrics.json.ZZZZZZ"_s};
        // Each name misses the pattern in one way: no suffix, three characters, seven characters,
        // a dash among the six, another character in place of the dot, and the temporary file of a
        // different target.
        const QStringList kept{u"metrics.json"_s,         u"metrics.json.bak"_s,
                               u"metrics.json.a1B2c3d"_s, u"metrics.json.a1-2c3"_s,
                               u"metrics.jsonXa1B2c3"_s,  u"run_spec.json.a1B2c3"_s};
        for (const QString &name : abandoned + kept)
            QVERIFY(writePlain(folder + u'/' + name, "x"));
        // The word folder has six letters, so this name fits the pattern, but it belongs to a
        // directory. The count of 2 below shows that it is not taken for a file.
        QVERIFY(QDir().mkpath(folder + u"/metrics.json.folder"_s));

        QCOMPARE(AtomicFile::removeAbandoned(folder + u"/metrics.json"_s), 2);
        QStringList left = QDir(folder).entryList(QDir::Files);
        QStringList expected = kept;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(AtomicFile::removeAbandoned(m_dir.filePath(u"no-such-folder/metrics.json"_s)), 0);
    }
};

int main(int argc, char **argv)
{
    // Has to come before Qt Test sees the arguments, as it would not know this option. The count
    // of 3 matches the program name plus the two arguments the parent passes.
    if (argc == 3 && std::strcmp(argv[1], "--interrupted-write") == 0)
        return interruptedWrite(argv[2]);
    QCoreApplication app(argc, argv);
    TestAtomicFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomicfile.moc"
