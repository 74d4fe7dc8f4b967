#include "jobs/jobenvironment.h"
#include "jobs/processstate.h"
#include "model/trainingconfig.h"
#include "remote/pythonsidedeploy.h"
#include "remote/remotejob.h"
#include "remote/remotejobscripts.h"
#include "remotefixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a job hands on, whole, and how it ended.
struct Watched
{
    QByteArray output;
    QList<ProcessOutcome> ends;
    QStringList unrecorded;

    explicit Watched(RemoteJob &job, qint64 from = 0)
    {
        QObject::connect(&job, &JobHandle::outputRead, &job,
                         [this](const QByteArray &bytes) { output += bytes; });
        QObject::connect(&job, &JobHandle::ended, &job, [this, &job, from](const ProcessOutcome &o) {
            // Everything comes before the end, and the end once.
            QCOMPARE(job.offset(), from + qint64(output.size()));
            ends.append(o);
        });
        QObject::connect(&job, &RemoteJob::endedWithoutRecord, &job,
                         [this](const QString &why) { unrecorded.append(why); });
    }
};

// The ssh processes this test started, by their parent: the clients of the sessions.
QList<pid_t> sshClients()
{
    QList<pid_t> found;
    QDirIterator entries(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        bool number = false;
        const pid_t pid = pid_t(entries.fileName().toInt(&number));
        if (!number)
            continue;
        const QByteArray stat = readAll(entries.filePath() + u"/stat");
        const qsizetype close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == ::getpid() && stat.contains("(ssh)"))
            found.append(pid);
    }
    return found;
}

// The master of a connection: the ssh that logged in and stayed, by its command line.
QList<pid_t> masters(const QString &controlPath)
{
    const QByteArray option = "ControlPath=" + controlPath.toUtf8() + '\0';
    QList<pid_t> found;
    QDirIterator entries(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        bool number = false;
        const pid_t pid = pid_t(entries.fileName().toInt(&number));
        const QByteArray command = readAll(entries.filePath() + u"/cmdline"_s);
        if (number && command.contains(option) && command.contains(QByteArray("\0-N\0", 4)))
            found.append(pid);
    }
    return found;
}

// The sessions on the machine whose processes stand in `folder`, less the job's own: the loops
// that follow its log.
QSet<int> followerSessions(const QString &folder, pid_t wrapper)
{
    const auto sessionOf = [](const QString &pid) {
        const QByteArray stat = readAll(u"/proc/"_s + pid + u"/stat"_s);
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 3 ? fields[3].toInt() : -1;
    };
    const int job = sessionOf(QString::number(wrapper));
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    QSet<int> sessions;
    QDirIterator entries(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        bool number = false;
        entries.fileName().toInt(&number);
        if (!number || QFile::symLinkTarget(entries.filePath() + u"/cwd"_s) != wanted)
            continue;
        const int session = sessionOf(entries.fileName());
        if (session > 0 && session != job)
            sessions.insert(session);
    }
    return sessions;
}

int followers(const QString &folder, pid_t wrapper)
{
    return int(followerSessions(folder, wrapper).size());
}

// One loop follows, and it is none of `gone`: a count alone can read one while the loop of a cut
// session has not ended yet and its successor has not started.
bool onlyNewFollower(const QString &folder, pid_t wrapper, const QSet<int> &gone)
{
    const QSet<int> now = followerSessions(folder, wrapper);
    return now.size() == 1 && !gone.contains(*now.cbegin());
}

} // namespace

class TestRemoteJob : public QObject
{
    Q_OBJECT

    RemoteFixture m_fixture;
    std::unique_ptr<SshConnection> m_connection;
    QString m_pythonSide;
    int m_runs = 0;

    // A training run of the stand-in trainer in a new run folder under ~/runs on the machine.
    JobLaunch training(const QString &name, int iterations, const QString &pace,
                       const std::optional<QString> &token = std::nullopt)
    {
        // The trainer takes its arguments and the settings' paths as they are: absolute.
        const QString runFolder = m_fixture.server.home() + u"/runs/"_s + name;
        TrainingConfig config;
        config.iters = iterations;
        config.stepsPerReport = 1;
        config.stepsPerEval = 5;
        config.saveEvery = 10;
        JobLaunch launch;
        launch.program = u"/usr/bin/python3"_s;
        launch.arguments = {u"Backend/training_runner.py"_s, u"--spec"_s,
                            runFolder + u"/run_spec.json"_s};
        launch.workingDirectory = m_pythonSide;
        launch.environment = JobEnvironment::build(QProcessEnvironment(),
                                                   m_pythonSide + u"/vendor/velotune"_s, token,
                                                   {{u"TESSARINE_STANDIN_PACE"_s, pace}});
        launch.runFolder = runFolder;
        launch.outputRoot = m_fixture.server.home() + u"/runs"_s;
        launch.makesRunFolder = true;
        launch.foldersToMake = {runFolder + u"/adapters"_s};
        launch.spec = JobLaunch::SpecFile{runFolder + u"/run_spec.json"_s,
                                          config.runSpecData(runFolder + u"/adapters"_s)};
        return launch;
    }

    // A shell command as the job, for what the trainer would not show.
    JobLaunch shellJob(const QString &name, const QString &script, const QStringList &arguments = {})
    {
        JobLaunch launch;
        launch.program = u"/bin/sh"_s;
        launch.arguments = QStringList{u"-c"_s, script, u"sh"_s} + arguments;
        launch.workingDirectory = u"~"_s;
        launch.runFolder = u"~/runs/"_s + name;
        launch.outputRoot = u"~/runs"_s;
        launch.makesRunFolder = true;
        return launch;
    }

    QString onDisk(const QString &remotePath) const
    {
        return remotePath.startsWith(u'~') ? m_fixture.server.home() + remotePath.mid(1)
                                           : remotePath;
    }

    QString nextName() { return u"run-"_s + QString::number(++m_runs); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pythonSideGoesOncePerVersion();
    void trainingRunsToItsEnd();
    void startFailuresSayWhy_data();
    void startFailuresSayWhy();
    void pauseResumeAndStopReachTheGroup();
    void killedClientsLoseNothing_data();
    void killedClientsLoseNothing();
    void quietJobKeepsOneFollower();
    void serverStoppedAndStartedAgainMidRun();
    void jobEndedWhileAwayIsReadToItsEnd();
    void reattachFollowsFromAnOffset();
    void smallWritesArriveInFewPieces();
    void cutInALargePieceLosesNothing();
    void vanishedJobIsAnEndNotRecorded();
    void endIsReadWhenTheMachineReapsLate();
    void hostileNamesReachTheJobAsTheyAre();
    void secretsNeverReachACommandLineOrAFile();
};

void TestRemoteJob::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.server.error()));
    m_connection = std::make_unique<SshConnection>(m_fixture.setup, m_fixture.machine(),
                                                   &m_fixture.askpass);
    PythonSideDeploy deploy(*m_connection, QStringLiteral(TESSARINE_SOURCE_DIR));
    QSignalSpy finished(&deploy, &PythonSideDeploy::finished);
    deploy.start();
    QVERIFY(finished.wait(SshWait));
    QVERIFY2(!deploy.error(), qPrintable(deploy.error().value_or(QString())));
    m_pythonSide = deploy.remoteFolder();
}

void TestRemoteJob::cleanupTestCase()
{
    if (m_connection)
        m_connection->disconnectFromMachine();
}

void TestRemoteJob::pythonSideGoesOncePerVersion()
{
    // Copied once in initTestCase: a second deploy finds it.
    QVERIFY(m_pythonSide.startsWith(m_fixture.server.home() + u"/.cache/tessarine/python-side/"));
    QVERIFY(QFile::exists(m_pythonSide + u"/Backend/training_runner.py"));
    QVERIFY(QFile::exists(m_pythonSide + u"/vendor/velotune/velotune"));
    PythonSideDeploy again(*m_connection, QStringLiteral(TESSARINE_SOURCE_DIR));
    QSignalSpy finished(&again, &PythonSideDeploy::finished);
    again.start();
    QVERIFY(finished.wait(SshWait));
    QVERIFY(!again.error());
    QCOMPARE(again.remoteFolder(), m_pythonSide);
    QVERIFY(!again.copied());

    // Another version goes to a folder of its own.
    QTemporaryDir other;
    for (const QString &folder : PythonSide::folders())
        QVERIFY(QDir().mkpath(other.filePath(folder)));
    QFile script(other.filePath(u"Backend/training_runner.py"_s));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("print('another version')\n");
    script.close();
    PythonSideDeploy changed(*m_connection, other.path());
    QSignalSpy changedFinished(&changed, &PythonSideDeploy::finished);
    changed.start();
    QVERIFY(changedFinished.wait(SshWait));
    QVERIFY2(!changed.error(), qPrintable(changed.error().value_or(QString())));
    QVERIFY(changed.copied());
    QVERIFY(changed.remoteFolder() != m_pythonSide);
    QCOMPARE(readAll(changed.remoteFolder() + u"/Backend/training_runner.py"_s),
             "print('another version')\n");
}

void TestRemoteJob::trainingRunsToItsEnd()
{
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = training(name, 12, u"0.01"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QVERIFY2(watched.ends.first() == ProcessOutcome::exited(0), watched.output.constData());
    QCOMPARE(started.size(), 1);
    QVERIFY(job.processGroup());

    // Every byte of the log, once, in order.
    const QString folder = onDisk(launch.runFolder);
    QCOMPARE(watched.output, readAll(folder + u"/job.log"_s));
    QCOMPARE(watched.output.count("@@tessarine_metric "),
             readAll(folder + u"/job.log"_s).count("@@tessarine_metric "));
    QVERIFY(watched.output.contains("Starting training..., iters: 12"));
    QVERIFY(QFile::exists(folder + u"/adapters/adapters.safetensors"_s));
    QCOMPARE(readAll(folder + u"/job.exit"_s), "0\n");
    QCOMPARE(job.link(), RemoteJob::Link::ended);
}

void TestRemoteJob::startFailuresSayWhy_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("folderTaken");
    QTest::addColumn<QString>("words");
    QTest::newRow("missing interpreter")
            << u"/nowhere/bin/python3"_s << false << u"is not on the machine"_s;
    QTest::newRow("run folder taken")
            << u"/usr/bin/python3"_s << true << u"Cannot make the run folder"_s;
}

void TestRemoteJob::startFailuresSayWhy()
{
    QFETCH(QString, program);
    QFETCH(bool, folderTaken);
    QFETCH(QString, words);
    const QString name = nextName();
    JobLaunch launch = training(name, 2, u"0"_s);
    launch.program = program;
    if (folderTaken)
        QVERIFY(QDir().mkpath(onDisk(launch.runFolder)));
    RemoteJob job(*m_connection);
    Watched watched(job);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first().kind(), ProcessOutcome::Kind::failedToStart);
    QVERIFY2(watched.ends.first().startError().contains(words),
             qPrintable(watched.ends.first().startError()));
}

void TestRemoteJob::pauseResumeAndStopReachTheGroup()
{
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = training(name, 100000, u"0.02"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    const qint64 group = *job.processGroup();
    QCOMPARE(readAll(onDisk(launch.runFolder) + u"/job.pgid"_s).trimmed().toLongLong(), group);
    QTRY_VERIFY_WITH_TIMEOUT(watched.output.contains("Iter 1"), SshWait);

    QCOMPARE(job.pause(), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(processState(group), u"T"_s, SshWait);
    QCOMPARE(job.resume(), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(processState(group) != u"T"_s, SshWait);

    // Stopped while paused: the stop wakes it so that it can act on SIGTERM.
    QCOMPARE(job.pause(), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(processState(group), u"T"_s, SshWait);
    job.terminate(10s);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::signalled(SIGTERM));
    QCOMPARE(processState(group), QString());
    QCOMPARE(watched.output, readAll(onDisk(launch.runFolder) + u"/job.log"_s));
    QVERIFY(job.pause().has_value());
}

void TestRemoteJob::killedClientsLoseNothing_data()
{
    QTest::addColumn<bool>("master");
    QTest::newRow("the job's own clients") << false;
    QTest::newRow("the shared connection") << true;
}

void TestRemoteJob::killedClientsLoseNothing()
{
    QFETCH(bool, master);
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = training(name, 150, u"0.01"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    QTRY_VERIFY_WITH_TIMEOUT(watched.output.contains("Iter 5"), SshWait);
    QSignalSpy links(&job, &RemoteJob::linkChanged);
    const QList<pid_t> victims = master ? masters(m_connection->controlPath()) : sshClients();
    QVERIFY(!victims.isEmpty());
    for (const pid_t pid : victims)
        ::kill(pid, SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(!links.isEmpty(), SshWait);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(0));
    QCOMPARE(watched.output, readAll(onDisk(launch.runFolder) + u"/job.log"_s));
    QVERIFY(watched.output.contains("Iter 150"));
}

void TestRemoteJob::quietJobKeepsOneFollower()
{
    // A paused job prints nothing: the loop of a session that is gone must end all the same,
    // whether the connection was cut or the handle went with the application.
    const QString name = nextName();
    auto job = std::make_unique<RemoteJob>(*m_connection);
    QSignalSpy started(job.get(), &RemoteJob::startedThere);
    QByteArray output;
    connect(job.get(), &JobHandle::outputRead, this,
            [&output](const QByteArray &bytes) { output += bytes; });
    const JobLaunch launch = shellJob(name, u"echo ready; kill -STOP $$; echo resumed"_s);
    QCOMPARE(job->start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("ready"), SshWait);
    const QString folder = onDisk(launch.runFolder);
    const pid_t wrapper = pid_t(readAll(folder + u"/job.wrapper"_s).trimmed().toInt());
    QVERIFY(wrapper > 0);
    const qint64 group = *job->processGroup();
    const auto ended = qScopeGuard([group] { ::kill(-pid_t(group), SIGKILL); });
    // Each cut waits for the loop of the one before to have started: a client cut before its
    // session opened leaves that session to start later, where it would pass for the new one.
    QSet<int> cutOff;
    QTRY_VERIFY_WITH_TIMEOUT(onlyNewFollower(folder, wrapper, cutOff), SshWait);
    for (int cut = 0; cut < 2; ++cut) {
        cutOff += followerSessions(folder, wrapper);
        QSignalSpy links(job.get(), &RemoteJob::linkChanged);
        for (const pid_t pid : sshClients())
            ::kill(pid, SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!links.isEmpty(), SshWait);
        QTRY_COMPARE_WITH_TIMEOUT(job->link(), RemoteJob::Link::following, SshWait);
        QTRY_VERIFY_WITH_TIMEOUT(onlyNewFollower(folder, wrapper, cutOff), SshWait);
    }
    const qint64 offset = job->offset();
    job.reset();
    QTRY_COMPARE_WITH_TIMEOUT(followers(folder, wrapper), 0, SshWait);

    RemoteJob again(*m_connection);
    Watched watched(again, offset);
    again.reattach(launch.runFolder, offset);
    QTRY_COMPARE_WITH_TIMEOUT(again.link(), RemoteJob::Link::following, SshWait);
    QTRY_COMPARE_WITH_TIMEOUT(followers(folder, wrapper), 1, SshWait);
    again.terminate(10s);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(output + watched.output, readAll(folder + u"/job.log"_s));
    QTRY_COMPARE_WITH_TIMEOUT(followers(folder, wrapper), 0, SshWait);
}

void TestRemoteJob::serverStoppedAndStartedAgainMidRun()
{
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = training(name, 200, u"0.01"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    QTRY_VERIFY_WITH_TIMEOUT(watched.output.contains("Iter 3"), SshWait);

    m_fixture.server.stop();
    QTRY_COMPARE_WITH_TIMEOUT(job.link(), RemoteJob::Link::reconnecting, SshWait);
    QVERIFY(job.linkText().contains(u"lost"));
    QVERIFY(job.failure());
    // The job goes on without the connection.
    const qint64 before = readAll(onDisk(launch.runFolder) + u"/job.log"_s).size();
    QTRY_VERIFY_WITH_TIMEOUT(readAll(onDisk(launch.runFolder) + u"/job.log"_s).size() > before,
                             SshWait);
    QVERIFY2(m_fixture.server.restart(), qPrintable(m_fixture.server.error()));
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(0));
    QCOMPARE(watched.output, readAll(onDisk(launch.runFolder) + u"/job.log"_s));
    QVERIFY(job.linkText().isEmpty());
}

void TestRemoteJob::jobEndedWhileAwayIsReadToItsEnd()
{
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = shellJob(
            name,
            u"i=0; while [ $i -lt 30 ]; do echo line $i; i=$((i+1)); sleep 0.05; done; exit 7"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    m_fixture.server.stop();
    // It ends while the machine cannot be reached.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(onDisk(launch.runFolder) + u"/job.exit"_s), SshWait);
    QVERIFY(watched.ends.isEmpty());
    QVERIFY2(m_fixture.server.restart(), qPrintable(m_fixture.server.error()));
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(7));
    QVERIFY(watched.output.endsWith("line 29\n"));
    QCOMPARE(watched.output, readAll(onDisk(launch.runFolder) + u"/job.log"_s));
}

void TestRemoteJob::reattachFollowsFromAnOffset()
{
    const QString name = nextName();
    QString runFolder;
    qint64 offset = 0;
    QByteArray before;
    {
        auto job = std::make_unique<RemoteJob>(*m_connection);
        Watched watched(*job);
        QSignalSpy started(job.get(), &RemoteJob::startedThere);
        const JobLaunch launch = shellJob(
                name, u"i=0; while [ $i -lt 60 ]; do echo line $i; i=$((i+1)); sleep 0.03; done"_s);
        QCOMPARE(job->start(launch), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(watched.output.contains("line 3\n"), SshWait);
        runFolder = job->runFolder();
        // The application goes (the handle with it); the job does not.
        offset = job->offset();
        before = watched.output.left(offset);
    }
    RemoteJob again(*m_connection);
    Watched watched(again, offset);
    again.reattach(runFolder, offset);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(0));
    QCOMPARE(before + watched.output, readAll(onDisk(runFolder) + u"/job.log"_s));
}

void TestRemoteJob::smallWritesArriveInFewPieces()
{
    // A trainer that writes a line at a time, often: each look at the log on the machine takes
    // all that came since the last one, so that its lines do not cost a round through the
    // connection and the parser each.
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    int pieces = 0;
    connect(&job, &JobHandle::outputRead, &job, [&pieces] { ++pieces; });
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = shellJob(
            name, u"i=0; while [ $i -lt 300 ]; do echo line $i; i=$((i+1)); sleep 0.01; done"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    QElapsedTimer timer;
    timer.start();
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(0));
    QCOMPARE(watched.output, readAll(onDisk(launch.runFolder) + u"/job.log"_s));
    // A piece for the first read, one a look, the last read and the status's rest; twice that
    // for a piece that the connection splits.
    const qint64 looks = timer.elapsed() / RemoteJobScripts::followPause.count() + 3;
    QVERIFY2(pieces <= 2 * looks,
             qPrintable(u"%1 pieces in %2 ms"_s.arg(pieces).arg(timer.elapsed())));
}

void TestRemoteJob::cutInALargePieceLosesNothing()
{
    // All that a fast job wrote comes in one large piece: a connection cut while it is under way
    // goes on from the byte that arrived last. The clients are held still at the first bytes, so
    // that the cut surely falls within the piece.
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    const JobLaunch launch = shellJob(name, u"sleep 0.5; seq 1 3000000; sleep 0.5"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!watched.output.isEmpty(), SshWait);
    const QList<pid_t> clients = sshClients();
    QVERIFY(!clients.isEmpty());
    for (const pid_t pid : clients)
        ::kill(pid, SIGSTOP);
    const qint64 cutAt = watched.output.size();
    for (const pid_t pid : clients)
        ::kill(pid, SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(0));
    const QByteArray log = readAll(onDisk(launch.runFolder) + u"/job.log"_s);
    QVERIFY2(cutAt < log.size(), qPrintable(u"cut at %1 of %2"_s.arg(cutAt).arg(log.size())));
    QCOMPARE(watched.output.size(), log.size());
    QVERIFY(watched.output == log);
}

void TestRemoteJob::vanishedJobIsAnEndNotRecorded()
{
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    QSignalSpy started(&job, &RemoteJob::startedThere);
    const JobLaunch launch = shellJob(name, u"echo up; sleep 60"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, SshWait);
    // The job and its recorder killed at once, as a crash of the machine would.
    const QString folder = onDisk(launch.runFolder);
    const pid_t wrapper = pid_t(readAll(folder + u"/job.wrapper"_s).trimmed().toInt());
    QVERIFY(wrapper > 0);
    ::kill(wrapper, SIGKILL);
    ::kill(-pid_t(*job.processGroup()), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.unrecorded.size(), 1);
    QCOMPARE(watched.ends.first().status(), -1);

    // A boot id that is not this boot's: the machine restarted since the job started.
    RemoteJob again(*m_connection);
    Watched afterReboot(again);
    QFile boot(folder + u"/job.boot"_s);
    QVERIFY(boot.open(QIODevice::WriteOnly | QIODevice::Truncate));
    boot.write("00000000-0000-0000-0000-000000000000\n");
    boot.close();
    again.reattach(launch.runFolder, 0);
    QTRY_COMPARE_WITH_TIMEOUT(afterReboot.ends.size(), 1, SshWait);
    QCOMPARE(afterReboot.unrecorded.size(), 1);
    QVERIFY(afterReboot.unrecorded.first().contains(u"restarted"));
    QCOMPARE(afterReboot.output, "up\n");
}

void TestRemoteJob::endIsReadWhenTheMachineReapsLate()
{
    // This process takes the machine's orphans and never reaps them, as an init that reaps late
    // does for a while: the job's recorder stays a zombie once it has written the exit status.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    const auto reaper = qScopeGuard([] { ::prctl(PR_SET_CHILD_SUBREAPER, 0); });
    const QString name = nextName();
    RemoteJob job(*m_connection);
    Watched watched(job);
    const JobLaunch launch = shellJob(name, u"sleep 1; echo done; exit 4"_s);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::exited(4));
    QCOMPARE(watched.output, "done\n");
    const qint64 wrapper
            = readAll(onDisk(launch.runFolder) + u"/job.wrapper"_s).trimmed().toLongLong();
    QCOMPARE(processState(wrapper), u"Z"_s);
}

void TestRemoteJob::hostileNamesReachTheJobAsTheyAre()
{
    // Quotes, a command substitution, backquotes, a newline and spaces in the run folder, the
    // interpreter's folder and the arguments: all of it arrives as written, none of it runs.
    const QString canary = QDir::tempPath() + u"/tessarine-canary-"_s + QString::number(::getpid());
    QFile::remove(canary);
    const QString hostile = u"it's a \"run\" $(touch "_s + canary + u") `touch "_s + canary
                            + u"` \n; touch "_s + canary + u" #"_s;
    const QString interpreterFolder = u"~/py "_s + hostile;
    QVERIFY(QDir().mkpath(onDisk(interpreterFolder)));
    QVERIFY(QFile::link(u"/bin/sh"_s, onDisk(interpreterFolder) + u"/sh"_s));

    JobLaunch launch = shellJob(u"x"_s,
                                u"printf '[%s]\\n' \"$PWD\" \"$0\" \"$1\" \"$TESSARINE_HOSTILE\""_s,
                                {hostile});
    launch.program = interpreterFolder + u"/sh"_s;
    // A folder's name cannot hold a slash: the run folder's is the text without them.
    const QString folderName = QString(hostile).replace(u'/', u'_');
    launch.runFolder = u"~/runs/"_s + folderName;
    launch.workingDirectory = launch.runFolder;
    launch.environment.insert(u"TESSARINE_HOSTILE"_s, hostile);
    RemoteJob job(*m_connection);
    Watched watched(job);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QVERIFY2(watched.ends.first() == ProcessOutcome::exited(0),
             qPrintable(QString::number(watched.ends.first().status()) + u' '
                        + watched.ends.first().startError()));
    const QString home = m_fixture.server.home();
    QCOMPARE(QString::fromUtf8(watched.output), u"["_s + home + u"/runs/"_s + folderName
                                                        + u"]\n[sh]\n["_s + hostile + u"]\n["_s
                                                        + hostile + u"]\n"_s);
    QVERIFY(QFileInfo(home + u"/runs/"_s + folderName + u"/job.exit"_s).isFile());
    QVERIFY(!QFile::exists(canary));

    // A NUL cannot be passed at all: refused with words, nothing sent.
    JobLaunch nul = shellJob(u"y"_s, u"true"_s);
    nul.runFolder = u"~/runs/a"_s + QChar(0) + u"b"_s;
    RemoteJob refused(*m_connection);
    const auto refusal = refused.start(nul);
    QVERIFY(refusal.has_value());
    QVERIFY(refusal->contains(u"NUL"));
}

void TestRemoteJob::secretsNeverReachACommandLineOrAFile()
{
    const QString token = u"hf_secret$(touch /tmp/never)'\"token"_s;
    const QString name = nextName();
    JobLaunch launch = shellJob(name, u"[ \"$HF_TOKEN\" = \"$EXPECTED\" ] && echo same; sleep 30"_s);
    HuggingFaceEnvironment::apply(token, launch.environment);
    launch.environment.insert(u"EXPECTED"_s, token);
    launch.secrets = {token};
    RemoteJob job(*m_connection);
    Watched watched(job);
    QCOMPARE(job.start(launch), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(watched.output.contains("same\n"), SshWait);

    // No process's command line holds it, here or there (one machine in this test), and no
    // file of the machine's home, its sshd's folder or its log does.
    QDirIterator processes(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        processes.next();
        QVERIFY(!readAll(processes.filePath() + u"/cmdline"_s).contains("hf_secret"));
    }
    QDirIterator files(m_fixture.server.folder(), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        QVERIFY2(!readAll(files.next()).contains("hf_secret"), qPrintable(files.filePath()));
    job.kill();
    QTRY_COMPARE_WITH_TIMEOUT(watched.ends.size(), 1, SshWait);
    QCOMPARE(watched.ends.first(), ProcessOutcome::signalled(SIGKILL));
}

QTEST_GUILESS_MAIN(TestRemoteJob)
#include "tst_remotejob.moc"
