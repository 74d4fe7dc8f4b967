/*
 * Checks the service that sets a GPU memory limit by running a privileged command. Most tests go
 * through apply() with a substitute runner, which records the command and returns a prepared
 * outcome, so nothing is changed on the machine and no approval is asked for. The last test uses
 * the real runner with harmless shell commands and passes its outcomes to the same interpretation
 * step. Together they cover the limit's range, the exact arguments, and the text reported for each
 * way a command can end.
 */
#include "services/commandoutcome.h"
#include "services/iogpuwiredlimitservice.h"

#include <QMutex>
#include <QTest>
#include <QThread>

using namespace tessarine;
using namespace Qt::StringLiterals;
namespace Service = IOGPUWiredLimitService;

using Result = Expected<QString, IOGPUWiredLimitError>;

namespace {

// What the substitute runner was called with. The thread pointer is only compared, never followed,
// so it does not matter whether that thread still exists.
struct Recorded
{
    QString program;
    QStringList arguments;
    QThread *thread = nullptr;
};

Result applyWith(qint64 limit, const Service::CommandOutcome &outcome, Recorded *recorded = nullptr)
{
    // The runner captures by reference and is called on another thread, so this function must not
    // return before the future has finished.
    auto future = Service::apply(limit, [&](const QString &program, const QStringList &arguments) {
        if (recorded)
            *recorded = {program, arguments, QThread::currentThread()};
        return outcome;
    });
    // Waiting with result() alone would let the pool run the task on this thread.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        qFatal("the command never finished");
    return future.result();
}

// The message used when a failed command left no usable text of its own.
const QString fallback = u"administrator approval was cancelled or sysctl failed"_s;

} // namespace

class TestIOGPUWiredLimitService : public QObject
{
    Q_OBJECT

private slots:
    void clampsIntoTheArgv_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("setting");

        // Limits are held between 1024 and 1048576: 0 and -5 are raised to the lower bound,
        // 2000000 is lowered to the upper one, and 24576 passes unchanged.
        QTest::newRow("zero") << qint64(0) << u"iogpu.wired_limit_mb=1024"_s;
        QTest::newRow("negative") << qint64(-5) << u"iogpu.wired_limit_mb=1024"_s;
        QTest::newRow("lowest") << qint64(1024) << u"iogpu.wired_limit_mb=1024"_s;
        QTest::newRow("inside") << qint64(24576) << u"iogpu.wired_limit_mb=24576"_s;
        QTest::newRow("highest") << qint64(1048576) << u"iogpu.wired_limit_mb=1048576"_s;
        QTest::newRow("above") << qint64(2000000) << u"iogpu.wired_limit_mb=1048576"_s;
        QTest::newRow("int64 extremes")
                << std::numeric_limits<qint64>::min() << u"iogpu.wired_limit_mb=1024"_s;
    }

    // The command is an argument vector for pkexec: no shell, nothing but the clamped digits.
    void clampsIntoTheArgv()
    {
        QFETCH(qint64, limit);
        QFETCH(QString, setting);
        Recorded recorded;
        QVERIFY(applyWith(limit, exitedCommand(0, {}), &recorded).hasValue());
        QCOMPARE(recorded.program, u"/usr/bin/pkexec"_s);
        // The setting is one argument of its own, and sysctl is given by its full path, so no
        // search path decides which program runs with raised rights.
        QCOMPARE(recorded.arguments, QStringList({u"/usr/sbin/sysctl"_s, u"-w"_s, setting}));
        // The command may wait for the user's approval, so it must not run on the calling thread
        // and block it.
        QVERIFY(recorded.thread != QThread::currentThread());
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("text");

        QTest::newRow("success, silent") << 0 << QByteArray() << true << QString();
        QTest::newRow("success, line feed trimmed")
                << 0 << QByteArray("iogpu.wired_limit_mb = 2048\n") << true
                << u"iogpu.wired_limit_mb = 2048"_s;
        QTest::newRow("failure with message")
                << 1 << QByteArray("  sysctl: cannot stat /proc/sys/iogpu/wired_limit_mb\n")
                << false << u"sysctl: cannot stat /proc/sys/iogpu/wired_limit_mb"_s;
        // The output is trimmed before it is tested for being empty, so blanks count as no message
        // and the fallback is used.
        QTest::newRow("failure printing only blanks")
                << 126 << QByteArray(" \n\n\t") << false << fallback;
        QTest::newRow("failure printing nothing") << 127 << QByteArray() << false << fallback;
        QTest::newRow("invalid UTF-8 counts as empty")
                << 1 << QByteArray("bad \xff\xfe output") << false << fallback;
        QTest::newRow("invalid UTF-8 on success") << 0 << QByteArray("\xc3") << true << QString();
        // One incomplete character discards the whole output: the text is empty, not "ok". The
        // exit code alone decides success, so the result still succeeds.
        QTest::newRow("character cut at the end") << 0 << QByteArray("ok\xc3") << true << QString();
    }

    void statusTexts()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(bool, succeeds);
        QFETCH(QString, text);
        const Result result = applyWith(4096, exitedCommand(exitCode, output));
        QCOMPARE(result.hasValue(), succeeds);
        if (succeeds) {
            QCOMPARE(result.value(), text);
        } else {
            // A command that ran and returned a nonzero code is "failed"; one that never ran has a
            // kind of its own, checked in realRunner().
            QCOMPARE(result.error().kind, IOGPUWiredLimitError::Kind::failed);
            QCOMPARE(result.error().message, text);
        }
    }

    // A command killed by a signal failed, whatever number Qt reports as its exit code.
    void crashIsFailure()
    {
        // The output of a killed command is still used as the message, just as for a nonzero exit
        // code.
        const Result result = applyWith(4096, {ProcessOutcome::signalled(9), "Killed"});
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().message, u"Killed"_s);
    }

    // The real runner: merged output of both streams, exit status, and the system's own start
    // error for a program that is not there.
    void realRunner()
    {
        const auto ok = Service::runCommand(u"/bin/sh"_s,
                                            {u"-c"_s, u"printf 'out\\n'; printf 'err\\n' >&2"_s});
        QCOMPARE(ok.ended, ProcessOutcome::exited(0));
        // Both streams end up in one text, in the order they were written.
        QCOMPARE(ok.output, QByteArray("out\nerr\n"));

        const auto failed = Service::runCommand(u"/bin/sh"_s,
                                                {u"-c"_s, u"echo denied >&2; exit 3"_s});
        // The line feed that echo adds is trimmed, and the exit code 3 does not appear in the
        // message.
        QCOMPARE(Service::interpret(failed),
                 Result(IOGPUWiredLimitError{IOGPUWiredLimitError::Kind::failed, u"denied"_s}));

        const auto missing = Service::runCommand(u"/nonexistent/pkexec"_s, {});
        QCOMPARE(missing.ended.kind(), ProcessOutcome::Kind::failedToStart);
        QVERIFY(!missing.ended.startError().isEmpty());
        const Result result = Service::interpret(missing);
        QCOMPARE(result.error().kind, IOGPUWiredLimitError::Kind::couldNotStart);
        // There is no output to quote when the program did not start, so the message is the start
        // error itself.
        QCOMPARE(result.error().message, missing.ended.startError());
    }
};

QTEST_GUILESS_MAIN(TestIOGPUWiredLimitService)
#include "tst_iogpuwiredlimitservice.moc"
