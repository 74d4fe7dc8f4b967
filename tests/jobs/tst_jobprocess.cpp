#include "jobs/jobprocess.h"
#include "jobs/outputdrain.h"
#include "jobs/processstate.h"
#include "support/eventloop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString Python = u"/usr/bin/python3"_s;

// Everything a spy on outputRead caught: print() may write a line in more than one piece.
QByteArray joined(const QSignalSpy &output)
{
    QByteArray all;
    for (const QList<QVariant> &arguments : output)
        all += arguments.first().toByteArray();
    return all;
}

JobLaunch pythonLaunch(const QString &code, const QString &folder)
{
    JobLaunch launch;
    launch.program = Python;
    launch.arguments = {u"-u"_s, u"-c"_s, code};
    launch.workingDirectory = folder;
    launch.environment = QProcessEnvironment::systemEnvironment();
    return launch;
}

bool isGone(qint64 pid)
{
    const QString state = processState(pid);
    return state.isEmpty() || state == u"Z"_s;
}

// The live watchers of the jobs that `application` started: processes of the watcher program,
// which names the application's pid last.
int watchersOf(qint64 application)
{
    const QString program = QFileInfo(QStringLiteral(TESSARINE_JOBWATCHER_PATH)).canonicalFilePath();
    int count = 0;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || isGone(pid))
            continue;
        if (QFileInfo(u"/proc/"_s + entry + u"/exe"_s).canonicalFilePath() != program)
            continue;
        QFile file(u"/proc/"_s + entry + u"/cmdline"_s);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = file.readAll().split('\0');
        if (arguments.size() >= 4 && arguments[3] == QByteArray::number(application))
            ++count;
    }
    return count;
}

// A trainer with a worker; it prints both ids. With "stubborn" both ignore SIGTERM (the worker
// inherits the ignored signal).
QString orphanScript(bool stubborn)
{
    return (stubborn ? u"STUBBORN = True\n"_s : u"STUBBORN = False\n"_s) + uR"py(
import os, signal, subprocess, sys, time
if STUBBORN:
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
worker = subprocess.Popen([sys.executable, "-c", "import time\nwhile True: time.sleep(0.05)"])
print("PIDS", os.getpid(), worker.pid, flush=True)
while True:
    time.sleep(0.05)
)py"_s;
}

// Run as a child of the test: the application whose job outlives it. Starts the job, hands its
// ids to the test, and dies as a crash would, without ending it.
int orphanJob(const QString &mode)
{
    int argc = 1;
    char name[] = "orphan";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    JobProcess process(std::chrono::milliseconds(300));
    QByteArray output;
    QObject::connect(&process, &JobProcess::outputRead, &app,
                     [&output](const QByteArray &bytes) { output += bytes; });
    const auto error = process.start(
            pythonLaunch(orphanScript(mode == u"stubborn"_s), QDir::tempPath()));
    if (error)
        return 2;
    // Its first line shows that the child and its own child are running.
    if (!QTest::qWaitFor([&output] { return output.contains('\n'); }, 30000))
        return 6;
    if (mode == u"paused"_s && process.pause())
        return 3;
    if (::write(STDOUT_FILENO, output.constData(), size_t(output.size())) != output.size())
        return 5;
    ::kill(::getpid(), SIGKILL);
    return 4;
}

} // namespace

class TestJobProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    JobLaunch python(const QString &code) const { return pythonLaunch(code, m_dir.path()); }

    // Starts a job whose worker child prints its pid; returns the worker's pid.
    static qint64 workerPid(QSignalSpy &output)
    {
        QByteArray all;
        for (int i = 0; i < 100 && !all.contains('\n'); ++i) {
            if (output.isEmpty() && !output.wait(100))
                continue;
            while (!output.isEmpty())
                all += output.takeFirst().at(0).toByteArray();
        }
        return all.trimmed().split('\n').first().toLongLong();
    }

    static constexpr auto ParentAndWorker = R"py(
import subprocess, sys, time
worker = subprocess.Popen([sys.executable, "-c", "import time\nwhile True: time.sleep(0.05)"])
print(worker.pid, flush=True)
while True:
    time.sleep(0.05)
)py";

    // Both ignore SIGTERM.
    static constexpr auto DeafParentAndWorker = R"py(
import signal, subprocess, sys, time
signal.signal(signal.SIGTERM, signal.SIG_IGN)
worker = subprocess.Popen([sys.executable, "-c", "import signal, time\nsignal.signal(signal.SIGTERM, signal.SIG_IGN)\nwhile True: time.sleep(0.05)"])
print(worker.pid, flush=True)
while True:
    time.sleep(0.05)
)py";

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void outputThenEndWithExitCode()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(
                python(u"import sys\nprint('out')\nprint('err', file=sys.stderr)\nsys.exit(3)"_s)));
        QVERIFY(process.isStarted());
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::exited(3));
        QCOMPARE(joined(output), "out\nerr\n");
        QVERIFY(process.hasEnded());
    }

    void standardInputIsTheNullDevice()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import sys\nprint(repr(sys.stdin.read()))"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(joined(output), "''\n");
    }

    void childRunsInItsOwnProcessGroup()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import os\nprint(os.getpgrp() == os.getpid())"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(joined(output), "True\n");
    }

    // Qt reports the signal number as the exit code of a crash exit; the outcome relies on it.
    void statusOfSignalledProcess_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::newRow("exit code") << u"import sys; sys.exit(5)"_s << ProcessOutcome::exited(5);
        QTest::newRow("exit code of a signal's number")
                << u"import sys; sys.exit(15)"_s << ProcessOutcome::exited(15);
        QTest::newRow("SIGTERM") << u"import os, signal; os.kill(os.getpid(), signal.SIGTERM)"_s
                                 << ProcessOutcome::signalled(15);
        QTest::newRow("SIGKILL") << u"import os, signal; os.kill(os.getpid(), signal.SIGKILL)"_s
                                 << ProcessOutcome::signalled(9);
        QTest::newRow("abort") << u"import os; os.abort()"_s << ProcessOutcome::signalled(6);
    }

    void statusOfSignalledProcess()
    {
        QFETCH(QString, code);
        QFETCH(ProcessOutcome, outcome);
        JobProcess process;
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(code)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), outcome);
    }

    void missingProgramFailsToStart()
    {
        JobProcess process;
        QSignalSpy ended(&process, &JobProcess::ended);
        auto command = python(u"pass"_s);
        command.program = m_dir.filePath(u"no-such-python"_s);
        const auto error = process.start(command);
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QVERIFY(!process.isStarted());
        QVERIFY(process.pause());
        // Nothing started, so nothing ends: a while in which no end comes.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QCOMPARE(ended.size(), 0);
    }

    void missingWorkingDirectoryFailsToStart()
    {
        JobProcess process;
        auto command = python(u"pass"_s);
        command.workingDirectory = m_dir.filePath(u"missing"_s);
        QVERIFY(process.start(command));
    }

    void pauseAndResumeReachTheWorkers()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(QString::fromLatin1(ParentAndWorker))));
        const qint64 worker = workerPid(output);
        QVERIFY(worker > 0);

        QVERIFY(!process.pause());
        QTRY_COMPARE(processState(process.processId()), u"T"_s);
        QTRY_COMPARE(processState(worker), u"T"_s);

        QVERIFY(!process.resume());
        QTRY_VERIFY(processState(process.processId()) != u"T"_s);
        QTRY_VERIFY(processState(worker) != u"T"_s);

        process.terminate(10s);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::signalled(SIGTERM));
        QTRY_VERIFY(processState(worker).isEmpty() || processState(worker) == u"Z"_s);
    }

    void terminateEndsAPausedProcess()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(QString::fromLatin1(ParentAndWorker))));
        QVERIFY(workerPid(output) > 0);
        QVERIFY(!process.pause());
        QTRY_COMPARE(processState(process.processId()), u"T"_s);
        process.terminate(10s);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::signalled(SIGTERM));
    }

    void killAfterGraceWhenTermIsIgnored()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import signal, time\n"
                                      "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                      "print('ready', flush=True)\n"
                                      "while True: time.sleep(0.05)"_s)));
        QTRY_VERIFY(!output.isEmpty());
        process.terminate(200ms);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::signalled(SIGKILL));
    }

    // Quitting cuts short the grace of a stopped job: the whole group ends at once, workers
    // included, with no second SIGTERM to the job.
    void killEndsTheGroupAtOnce()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(QString::fromLatin1(DeafParentAndWorker))));
        const qint64 worker = workerPid(output);
        QVERIFY(worker > 0);
        process.terminate(60s);
        process.kill();
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::signalled(SIGKILL));
        QTRY_VERIFY(processState(worker).isEmpty() || processState(worker) == u"Z"_s);
        process.kill(); // after the end: harmless
    }

    void signalsAfterTheEndFail()
    {
        JobProcess process;
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"pass"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(process.pause());
        QVERIFY(process.resume());
        process.terminate(10ms); // harmless
    }

    // The application dies without ending its job (a crash, a kill): the job and its workers
    // end as a stop would have ended them, also when paused or deaf to SIGTERM.
    void jobEndsWithTheApplication_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("running") << u"running"_s;
        QTest::newRow("paused") << u"paused"_s;
        QTest::newRow("ignores SIGTERM") << u"stubborn"_s;
    }

    void jobEndsWithTheApplication()
    {
        QFETCH(QString, mode);
        QProcess application;
        application.start(QCoreApplication::applicationFilePath(), {u"--orphan-job"_s, mode});
        QVERIFY(application.waitForStarted());
        const qint64 orphaned = application.processId();
        QVERIFY(application.waitForFinished(30000));
        QCOMPARE(application.exitStatus(), QProcess::CrashExit);
        const QList<QByteArray> ids = application.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids[0], "PIDS");
        const qint64 trainer = ids[1].toLongLong();
        const qint64 worker = ids[2].toLongLong();
        QVERIFY(trainer > 0 && worker > 0);
        QTRY_VERIFY_WITH_TIMEOUT(isGone(trainer) && isGone(worker), 10000);
        QTRY_COMPARE(watchersOf(orphaned), 0);
    }

    // The watcher of a job is the watcher program, not a copy of the application, and lives as
    // long as the job, no longer.
    void watcherEndsWithTheJob()
    {
        const qint64 self = QCoreApplication::applicationPid();
        QTRY_COMPARE(watchersOf(self), 0);
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import time\nprint('up', flush=True)\ntime.sleep(60)"_s)));
        QTRY_VERIFY(!output.isEmpty());
        QCOMPARE(watchersOf(self), 1);
        process.terminate(10s);
        QTRY_COMPARE(ended.size(), 1);
        QTRY_COMPARE(watchersOf(self), 0);
    }

    void outputReadBeforeTheEndIsDelivered()
    {
        JobProcess process;
        QByteArray all;
        bool endedBeforeOutput = false;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            endedBeforeOutput = endedBeforeOutput || ended;
            all += bytes;
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        QVERIFY(!process.start(
                python(u"import sys\nsys.stdout.write('x' * 300000)\nsys.stdout.flush()"_s)));
        QTRY_VERIFY(ended);
        QVERIFY(!endedBeforeOutput);
        QCOMPARE(all.size(), 300000);
    }

    // A child printing far more than a pipe holds runs to its end while the owner's thread is
    // busy elsewhere; the output then comes whole, in order, in bounded chunks, before the end.
    void childNeverWaitsForABusyOwner()
    {
        JobProcess process;
        QByteArray all;
        qsizetype largestChunk = 0;
        bool endedBeforeOutput = false;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            endedBeforeOutput = endedBeforeOutput || ended;
            largestChunk = std::max(largestChunk, bytes.size());
            all += bytes;
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        const QString doneFile = m_dir.filePath(u"printed-all"_s);
        QFile::remove(doneFile);
        QVERIFY(!process.start(python(u"import sys\n"
                                      "for i in range(200000): sys.stdout.write('%07d\\n' % i)\n"
                                      "sys.stdout.flush()\n"
                                      "open('"_s
                                      + doneFile + u"', 'w').close()"_s)));
        // No event loop runs here: only a reader of its own empties the pipe. The file is polled
        // without the loop on purpose, for at most a minute.
        for (int i = 0; i < 1200 && !QFile::exists(doneFile); ++i)
            QThread::msleep(50);
        QVERIFY(QFile::exists(doneFile));
        QTRY_VERIFY(ended);
        QVERIFY(!endedBeforeOutput);
        QCOMPARE(all.size(), 200000 * 8);
        const QList<QByteArray> lines = all.split('\n');
        QCOMPARE(lines.size(), 200001);
        for (int i = 0; i < 200000; i += 997)
            QCOMPARE(lines[i].toInt(), i);
        QVERIFY(largestChunk <= OutputDrain::ChunkSize);
    }

    // A child printing a line per write, to an owner that keeps some chunks and lets others go:
    // the chunks come whole and in order, none larger than the bound, and a chunk the owner
    // still holds is never filled again with later output.
    void chunksTheOwnerKeepsStayAsTheyCame()
    {
        JobProcess process;
        QList<QByteArray> kept;
        QByteArray copied;
        qsizetype largestChunk = 0;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            largestChunk = std::max(largestChunk, bytes.size());
            if (kept.size() % 2 == 0)
                kept.append(bytes);
            else
                kept.append(QByteArray(bytes.constData(), bytes.size()));
            copied += bytes;
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        QVERIFY(!process.start(python(u"import os\n"
                                      "for i in range(100000): os.write(1, b'%07d\\n' % i)\n"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(kept.join(), copied);
        const QList<QByteArray> lines = copied.split('\n');
        QCOMPARE(lines.size(), 100001);
        for (int i = 0; i < 100000; ++i) {
            if (lines[i].toInt() != i)
                QFAIL(qPrintable(u"line %1 reads %2"_s.arg(i).arg(QString::fromLatin1(lines[i]))));
        }
        QVERIFY(largestChunk <= OutputDrain::ChunkSize);
    }

    // A child that prints a line every few milliseconds, as a trainer prints its steps: the
    // output is read a few times a second and not at each write, since each read wakes the
    // owner's thread, and on a machine whose every core the trainer needs each wake-up holds it
    // back. Every byte still comes, in order, before the end.
    void aTrickleIsReadInFewPieces()
    {
        JobProcess process;
        QByteArray all;
        int pieces = 0;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            ++pieces;
            all += bytes;
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        QVERIFY(!process.start(python(u"import os, time\n"
                                      "for i in range(200):\n"
                                      "    os.write(1, b'%04d\\n' % i)\n"
                                      "    time.sleep(0.005)\n"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        const QList<QByteArray> lines = all.split('\n');
        QCOMPARE(lines.size(), 201);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(lines[i].toInt(), i);
        // Read at each write, it came in as many pieces as lines (or nearly, where two writes
        // fell close together); read a few times a second, in about ten.
        QVERIFY2(pieces <= 40, qPrintable(u"%1 pieces"_s.arg(pieces)));
    }

    // An owner that is slow over each piece of output still gets its event loop back between
    // pieces: the output comes in slices, and a slice that outlasts the budget ends the pass, so
    // that what was posted meanwhile (a repaint, a key press) runs before the next slice.
    void slowOwnerGetsItsLoopBetweenSlices()
    {
        JobProcess process;
        QByteArray all;
        qsizetype largest = 0;
        int slices = 0;
        int waitedForOthers = 0;
        bool othersRan = true;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            largest = std::max(largest, bytes.size());
            all += bytes;
            ++slices;
            waitedForOthers += othersRan ? 1 : 0;
            othersRan = false;
            QMetaObject::invokeMethod(
                    this, [&] { othersRan = true; }, Qt::QueuedConnection);
            // The owner's own slow work on the piece, longer than the budget: not a wait.
            QThread::msleep(JobProcess::DeliveryBudget.count() + 1);
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        // The process outlives its output, so that every slice comes before its end, however
        // slowly a loaded machine hands them over.
        QVERIFY(!process.start(python(u"import sys, time\nsys.stdout.write('y' * 400000)\n"
                                      "sys.stdout.flush()\ntime.sleep(3)"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(all, QByteArray(400000, 'y'));
        QVERIFY(largest <= JobProcess::SliceSize);
        QVERIFY(slices >= 400000 / JobProcess::SliceSize);
        // The process's end delivers at once what is left, whatever was posted before it.
        QVERIFY2(waitedForOthers >= slices - 1,
                 qPrintable(u"%1 of %2 slices"_s.arg(waitedForOthers).arg(slices)));
    }

    // An owner that takes long over every byte gets smaller slices once it has shown its pace:
    // a slice sized to the time left cannot outlast the budget by a whole large slice. Its pace
    // never looks faster than its waits allow, so the slices stay small to the end.
    void ownerSlowPerByteGetsSmallerSlices()
    {
        JobProcess process;
        QByteArray all;
        QList<qsizetype> sizes;
        bool ended = false;
        connect(&process, &JobProcess::outputRead, this, [&](const QByteArray &bytes) {
            sizes.append(bytes.size());
            all += bytes;
            QThread::usleep(quint64(bytes.size())); // a microsecond a byte
        });
        connect(&process, &JobProcess::ended, this, [&] { ended = true; });
        QVERIFY(!process.start(python(u"import sys, time\nsys.stdout.write('z' * 200000)\n"
                                      "sys.stdout.flush()\ntime.sleep(2)"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(all, QByteArray(200000, 'z'));
        // The pace is learnt from the first slice of some size (the first piece the pipe gives
        // may be smaller).
        const auto learnt = std::find_if(sizes.cbegin(), sizes.cend(), [](qsizetype size) {
            return size >= JobProcess::SmallestSlice;
        });
        QVERIFY(learnt != sizes.cend());
        // What fits in the budget at a byte a microsecond, or the smallest slice.
        const qsizetype fits
                = std::max(JobProcess::SmallestSlice,
                           qsizetype(std::chrono::microseconds(JobProcess::DeliveryBudget).count()));
        QVERIFY(sizes.size() - (learnt - sizes.cbegin()) > 20);
        for (qsizetype i = learnt - sizes.cbegin() + 1; i < sizes.size(); ++i) {
            QVERIFY2(sizes[i] <= fits,
                     qPrintable(u"slice %1 of %2 bytes after one of %3"_s.arg(i).arg(sizes[i]).arg(
                             sizes[i - 1])));
        }
    }

    // A worker that keeps the output open after its job has ended does not hold back the end.
    void endComesWhileAWorkerKeepsTheOutputOpen()
    {
        JobProcess process;
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(
                u"import subprocess, sys\n"
                "worker = subprocess.Popen([sys.executable, '-c', 'import time; time.sleep(60)'])\n"
                "print(worker.pid, flush=True)"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::exited(0));
        const qint64 worker = joined(output).trimmed().toLongLong();
        QVERIFY(worker > 0);
        QVERIFY(!isGone(worker));
        ::kill(pid_t(worker), SIGKILL);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--orphan-job") == 0)
        return orphanJob(QString::fromLatin1(argv[2]));
    QCoreApplication app(argc, argv);
    TestJobProcess test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_jobprocess.moc"
