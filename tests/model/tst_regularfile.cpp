// Reading what a run folder holds: only a regular file is read, anything else in a file's place
// is refused at once with what it is, and a file the user may not read says so.
#include "model/regularfile.h"

#include "model/runoutcome.h"
#include "model/specfiles.h"
#include "model/trainingconfig.h"
#include "support/namedpipes.h"
#include "support/unprivilegedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/socket.h>
#include <sys/un.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(tessarine::FileReadError)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A socket bound at `path`, as a program that listens there leaves one.
bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void whatIsRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<FileReadError>("error"); // when not read
        using Kind = FileReadError::Kind;
        const FileReadError read{Kind::failed, u"read"_s};
        QTest::newRow("a file") << u"file"_s << read;
        QTest::newRow("a link to a file") << u"link"_s << read;
        const FileReadError absent{Kind::absent, qt_error_string(ENOENT)};
        QTest::newRow("nothing") << u"nothing"_s << absent;
        QTest::newRow("a dangling link") << u"dangling"_s << absent;
        QTest::newRow("a named pipe")
                << u"pipe"_s << FileReadError{Kind::notAFile, u"a named pipe"_s};
        QTest::newRow("a link to a named pipe")
                << u"pipe link"_s << FileReadError{Kind::notAFile, u"a named pipe"_s};
        QTest::newRow("a socket") << u"socket"_s << FileReadError{Kind::notAFile, u"a socket"_s};
        QTest::newRow("a device") << u"device"_s << FileReadError{Kind::notAFile, u"a device"_s};
        QTest::newRow("a folder") << u"folder"_s << FileReadError{Kind::notAFile, u"a folder"_s};
        QTest::newRow("too large") << u"large"_s << FileReadError{Kind::tooLarge, {}};
    }

    // Whatever has the name, the read comes back at once: a named pipe without a writer would
    // hold an open for a read until one came.
    void whatIsRead()
    {
        QFETCH(QString, what);
        QFETCH(FileReadError, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"run_outcome.json"_s);
        testing::NamedPipes pipes;
        if (what == u"file"_s || what == u"large"_s) {
            QVERIFY(writeFile(path, what == u"file"_s ? "{}" : QByteArray(65, 'x')));
        } else if (what == u"link"_s) {
            QVERIFY(writeFile(dir.filePath(u"target"_s), "{}"));
            QVERIFY(QFile::link(dir.filePath(u"target"_s), path));
        } else if (what == u"dangling"_s) {
            QVERIFY(QFile::link(dir.filePath(u"target"_s), path));
        } else if (what == u"pipe"_s) {
            QVERIFY(pipes.make(path));
        } else if (what == u"pipe link"_s) {
            QVERIFY(pipes.make(dir.filePath(u"pipe"_s)));
            QVERIFY(QFile::link(dir.filePath(u"pipe"_s), path));
        } else if (what == u"socket"_s) {
            QVERIFY(makeSocket(path));
        } else if (what == u"device"_s) {
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else if (what == u"folder"_s) {
            QVERIFY(QDir().mkpath(path));
        }
        bool inTime = false;
        const auto read = pipes.within(
                std::chrono::seconds(10), [&] { return RegularFile::read(path, 64); }, &inTime);
        QVERIFY2(inTime, "the read waited");
        if (error == FileReadError{FileReadError::Kind::failed, u"read"_s}) {
            QVERIFY(read);
            QCOMPARE(*read, QByteArray("{}"));
        } else {
            QVERIFY(!read);
            QCOMPARE(read.error(), error);
        }
    }

    // A file the user may not read, read as the user (also when the test runs as root): its
    // permissions are named, in the system's words, and a record of the run says so rather than
    // reading as none.
    void keptFromTheUser()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"run_outcome.json"_s);
        QVERIFY(writeFile(path, RunOutcome().encoded()));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner
                                                          | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        testing::UnprivilegedFiles unprivileged;
        QVERIFY(unprivileged.holds());
        const auto read = RegularFile::read(path, 1024);
        QVERIFY(!read);
        QCOMPARE(read.error(), (FileReadError{FileReadError::Kind::denied, u"Permission denied"_s}));
        QCOMPARE(read.error().describe(u"run_outcome.json"_s),
                 u"the permissions of run_outcome.json do not let you read it"_s);
        const auto record = RunOutcome::readRecord(dir.path());
        QVERIFY(!record);
        QCOMPARE(record.error().kind, FileReadError::Kind::denied);
        QVERIFY(!RunOutcome::read(dir.path()));
    }

    // A spec file in a named pipe's place: the settings cannot be read, and why says what it is.
    void specFileInAPipesPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"run_spec.json"_s);
        testing::NamedPipes pipes;
        QVERIFY(pipes.make(path));
        bool inTime = false;
        const auto strict = pipes.within(
                std::chrono::seconds(10), [&] { return TrainingConfig::strictlyDecoded(path); },
                &inTime);
        QVERIFY2(inTime, "the read waited");
        QVERIFY(!strict);
        QCOMPARE(strict.error().message(), u"The file is a named pipe, not a regular file."_s);
        QVERIFY(!pipes.within(
                std::chrono::seconds(10), [&] { return TrainingConfig::decoded(path); }, &inTime));
        QVERIFY2(inTime, "the read waited");
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
