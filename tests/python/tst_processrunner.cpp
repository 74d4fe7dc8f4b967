/*
 * Runs real child processes through ProcessRunner::run and checks the ShellResult that comes back:
 * how the run ended and the decoded text of each stream. runPython and runSh wrap that call,
 * handing code to the interpreter with -c and passing on the test's own environment. The cases go
 * from launch failures and output to time limits, stop requests and descendants that outlive the
 * shell. Where time matters, a bound on the elapsed time tells a prompt end from a wait for the
 * wrong thing.
 */
#include "python/processrunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <signal.h>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Given as a full path because run does not look a bare name up on PATH.
const QString kPython = u"/usr/bin/python3"_s;

ShellResult runPython(const QString &code, const ProcessLimits &limits = {5000ms, 200ms})
{
    return ProcessRunner::run(kPython, {u"-c"_s, code}, QProcessEnvironment::systemEnvironment(),
                              limits);
}

ShellResult runSh(const QString &script, const ProcessLimits &limits)
{
    return ProcessRunner::run(u"/bin/sh"_s, {u"-c"_s, script},
                              QProcessEnvironment::systemEnvironment(), limits);
}

// Signal 0 delivers nothing and only asks whether the process can be signalled. A process that has
// ended but has not been reaped yet still counts as alive.
bool processAlive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TestProcessRunner : public QObject
{
    Q_OBJECT

private slots:
    void capturesBothStreamsApartWithStatus()
    {
        // The line breaks stay in the expected text: run returns the output untrimmed.
        const ShellResult result = runPython(
                u"import sys; print('out'); sys.stderr.write('err\\n'); sys.exit(3)"_s);
        QCOMPARE(result, (ShellResult{ProcessOutcome::exited(3), u"out\n"_s, u"err\n"_s}));
    }

    void launchFailureIsMinusOneAtOnce_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::newRow("missing file") << u"/nonexistent/python3"_s;
        QTest::newRow("not executable")
                << QString::fromUtf8(TESSARINE_SOURCE_DIR "/CMakeLists.txt");
        // Folders normally carry the execute bit, so a look at the permissions alone would let
        // this one through.
        QTest::newRow("a folder") << u"/usr/bin"_s;
        QTest::newRow("empty") << QString();
    }

    void launchFailureIsMinusOneAtOnce()
    {
        QFETCH(QString, executable);
        QElapsedTimer clock;
        clock.start();
        // The limit is 10 s but the check below allows 5 s, so a failure reported only when the
        // limit runs out does not pass.
        const ShellResult result = ProcessRunner::run(executable, {},
                                                      QProcessEnvironment::systemEnvironment(),
                                                      {10000ms, 200ms});
        QCOMPARE(result.outcome.kind(), ProcessOutcome::Kind::failedToStart);
        QCOMPARE(result.outcome.status(), -1);
        QVERIFY(!result.outcome.startError().isEmpty());
        QVERIFY(result.standardOutput.isEmpty());
        QVERIFY(result.standardError.isEmpty());
        QVERIFY(clock.elapsed() < 5000);
    }

    void relativeProgramIsNotLookedUpOnPath()
    {
        // "sh" exists on PATH but not in the current folder.
        const ShellResult result = ProcessRunner::run(u"sh"_s, {u"-c"_s, u"exit 0"_s},
                                                      QProcessEnvironment::systemEnvironment(),
                                                      {5000ms, 200ms});
        QCOMPARE(result.outcome.kind(), ProcessOutcome::Kind::failedToStart);
    }

    void fullPipeOnStandardErrorDoesNotBlock()
    {
        // A million bytes are far more than a pipe holds by default. Unless standard error is
        // drained while the child runs, the child blocks in its write and never reaches the print.
        const ShellResult result = runPython(
                u"import sys; sys.stderr.write('e' * 1000000); sys.stderr.flush(); print('done')"_s);
        QCOMPARE(result.outcome, ProcessOutcome::exited(0));
        QCOMPARE(result.standardOutput, u"done\n"_s);
        QCOMPARE(result.standardError.size(), 1000000);
    }

    void invalidUtf8EmptiesOnlyThatStream()
    {
        // The bytes 0xff and 0xfe never occur in UTF-8. The valid "ok" before them is dropped as
        // well, while the exit status and the other stream are kept.
        const ShellResult result = runPython(
                u"import sys; sys.stdout.buffer.write(b'ok\\xff\\xfe'); sys.stderr.write('fine')"_s);
        QCOMPARE(result, (ShellResult{ProcessOutcome::exited(0), QString(), u"fine"_s}));
    }

    void decodeUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("valid") << QByteArray("caf\xc3\xa9 \xf0\x9f\x99\x82\n")
                               << u"caf\u00e9 \U0001F642\n"_s;
        QTest::newRow("nothing") << QByteArray() << QString();
        QTest::newRow("invalid byte") << QByteArray("a\xff b") << QString();
        // A child cut off in the middle of a character left no valid text either.
        QTest::newRow("sequence cut at the end") << QByteArray("ok\xc3") << QString();
        // 0xe2 announces a sequence of three bytes and only two are there.
        QTest::newRow("only a lead byte") << QByteArray("\xe2\x82") << QString();
    }

    void decodeUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ProcessRunner::decodeUtf8(bytes), text);
    }

    void standardInputIsTheNullDevice()
    {
        // Reads the link behind descriptor 0, which needs Linux's /proc. Reading the null device
        // gives end of file at once, so a child cannot hang waiting for input.
        const ShellResult result = runPython(
                u"import os; print(os.path.realpath('/proc/self/fd/0'))"_s);
        QCOMPARE(result.standardOutput.trimmed(), u"/dev/null"_s);
    }

    void limitEndsChild_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("signal");
        // exec puts the sleep in the shell's place, so SIGTERM ends the very process that is being
        // watched.
        QTest::newRow("sleeps past the limit") << u"exec /bin/sleep 30"_s << SIGTERM;
        // An ignored signal stays ignored across exec, so the sleep ignores SIGTERM too.
        QTest::newRow("ignores SIGTERM")
                << u"trap '' TERM; echo started; /bin/sleep 30"_s << SIGKILL;
    }

    void limitEndsChild()
    {
        QFETCH(QString, script);
        QFETCH(int, signal);
        QElapsedTimer clock;
        clock.start();
        const ShellResult result = runSh(script, {1000ms, 300ms});
        // The outcome names the signal that ended the child: SIGKILL in the second row, because
        // SIGTERM had no effect there.
        QCOMPARE(result.outcome, ProcessOutcome::timedOut(signal));
        QVERIFY2(clock.elapsed() < 10000, "the run must end soon after its limit");
    }

    // Past the limit, and at once on a stop request long before it, the run ends with everything
    // it started.
    void endsTheWholeProcessGroup_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::newRow("past the limit") << false << ProcessOutcome::timedOut(SIGTERM);
        // A stop is reported as a plain signal, not as a timeout, and SIGKILL comes without a
        // SIGTERM that takes effect first.
        QTest::newRow("on a stop request") << true << ProcessOutcome::signalled(SIGKILL);
    }

    void endsTheWholeProcessGroup()
    {
        QFETCH(bool, stopped);
        QFETCH(ProcessOutcome, outcome);
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(u"pid"_s);
        std::stop_source stop;
        // With both durations at 60 s, only the stop token can end the stopped run within the 30 s
        // checked below.
        const ProcessLimits limits = stopped ? ProcessLimits{60000ms, 60000ms, stop.get_token()}
                                             : ProcessLimits{1000ms, 300ms};
        QElapsedTimer clock;
        clock.start();
        // run blocks its caller, so it goes to a pool thread and leaves this one free to watch the
        // pid file and request the stop.
        QFuture<ShellResult> run = QtConcurrent::run([&] {
            // $! is the pid of the background sleep, a grandchild of this test. The wait keeps the
            // shell alive until it is signalled.
            return runSh(u"/bin/sleep 60 & echo $! > '"_s + pidFile + u"'; wait"_s, limits);
        });
        // The grandchild must exist before the stop is requested; a stop that came too early would
        // leave no process group to end.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 10000);
        if (stopped)
            stop.request_stop();
        run.waitForFinished();
        QCOMPARE(run.result().outcome, outcome);
        QVERIFY2(clock.elapsed() < 30000, "the run went on to a later limit");
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 grandchild = file.readAll().trimmed().toLongLong();
        // toLongLong gives 0 for unreadable text, and kill with pid 0 addresses the caller's own
        // process group, which would look alive for ever.
        QVERIFY(grandchild > 0);
        // Polled because the killed sleep stays visible until whichever process inherited it has
        // reaped it.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(grandchild), 5000);
    }

    void nothingStartsAfterAStop()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath(u"ran"_s);
        std::stop_source stop;
        stop.request_stop();
        const ShellResult result = runSh(u"touch '"_s + marker + u"'"_s,
                                         {5000ms, 200ms, stop.get_token()});
        // A stop requested beforehand gives a default ShellResult; the absent marker file then
        // shows that the script never ran.
        QCOMPARE(result, ShellResult{});
        QVERIFY(!QFileInfo::exists(marker));
    }

    void descendantHoldingThePipeDoesNotHoldTheCaller()
    {
        QElapsedTimer clock;
        clock.start();
        // The background sleep inherits stdout and keeps it open long after the shell has ended.
        const ShellResult result = runSh(u"/bin/sleep 20 & echo 3.12.4"_s, {30000ms, 200ms});
        QCOMPARE(result.outcome, ProcessOutcome::exited(0));
        QCOMPARE(result.standardOutput, u"3.12.4\n"_s);
        QVERIFY2(clock.elapsed() < 10000, "waited for the descendant");
    }

    void childThatExitsAtOnceCompletes()
    {
        // The child may be gone before the runner starts to wait for it, and its status must not
        // be lost.
        const ShellResult result = runSh(u"exit 0"_s, {5000ms, 200ms});
        QCOMPARE(result, (ShellResult{ProcessOutcome::exited(0), QString(), QString()}));
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
