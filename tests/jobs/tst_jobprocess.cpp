#include "jobs/jobprocess.h"
#include "jobs/processstate.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString Python = u"/usr/bin/python3"_s;

} // namespace

class TestJobProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    JobProcess::Command python(const QString &code) const
    {
        return {Python,
                {u"-u"_s, u"-c"_s, code},
                m_dir.path(),
                QProcessEnvironment::systemEnvironment()};
    }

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

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void outputThenEndWithExitCode()
    {
        JobProcess process(7);
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(
                python(u"import sys\nprint('out')\nprint('err', file=sys.stderr)\nsys.exit(3)"_s)));
        QVERIFY(process.isStarted());
        QCOMPARE(process.serial(), 7u);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), 3);
        QByteArray all;
        for (const auto &args : output)
            all += args.first().toByteArray();
        QCOMPARE(all, "out\nerr\n");
        QVERIFY(process.hasEnded());
    }

    void standardInputIsTheNullDevice()
    {
        JobProcess process(1);
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import sys\nprint(repr(sys.stdin.read()))"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(output.first().first().toByteArray(), "''\n");
    }

    void childRunsInItsOwnProcessGroup()
    {
        JobProcess process(1);
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import os\nprint(os.getpgrp() == os.getpid())"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(output.first().first().toByteArray(), "True\n");
    }

    // Qt reports the signal number as the exit code of a crash exit; the job status relies on it.
    void statusOfSignalledProcess_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("exit code") << u"import sys; sys.exit(5)"_s << 5;
        QTest::newRow("SIGTERM") << u"import os, signal; os.kill(os.getpid(), signal.SIGTERM)"_s
                                 << 15;
        QTest::newRow("SIGKILL") << u"import os, signal; os.kill(os.getpid(), signal.SIGKILL)"_s
                                 << 9;
        QTest::newRow("abort") << u"import os; os.abort()"_s << 6;
    }

    void statusOfSignalledProcess()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        JobProcess process(1);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(code)));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), status);
    }

    void missingProgramFailsToStart()
    {
        JobProcess process(1);
        QSignalSpy ended(&process, &JobProcess::ended);
        auto command = python(u"pass"_s);
        command.program = m_dir.filePath(u"no-such-python"_s);
        const auto error = process.start(command);
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QVERIFY(!process.isStarted());
        QVERIFY(process.pause());
        QTest::qWait(50);
        QCOMPARE(ended.size(), 0);
    }

    void missingWorkingDirectoryFailsToStart()
    {
        JobProcess process(1);
        auto command = python(u"pass"_s);
        command.workingDirectory = m_dir.filePath(u"missing"_s);
        QVERIFY(process.start(command));
    }

    void pauseAndResumeReachTheWorkers()
    {
        JobProcess process(1);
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
        QCOMPARE(ended.first().first().toInt(), SIGTERM);
        QTRY_VERIFY(processState(worker).isEmpty() || processState(worker) == u"Z"_s);
    }

    void terminateEndsAPausedProcess()
    {
        JobProcess process(1);
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(QString::fromLatin1(ParentAndWorker))));
        QVERIFY(workerPid(output) > 0);
        QVERIFY(!process.pause());
        QTRY_COMPARE(processState(process.processId()), u"T"_s);
        process.terminate(10s);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), SIGTERM);
    }

    void killAfterGraceWhenTermIsIgnored()
    {
        JobProcess process(1);
        QSignalSpy output(&process, &JobProcess::outputRead);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"import signal, time\n"
                                      "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                      "print('ready', flush=True)\n"
                                      "while True: time.sleep(0.05)"_s)));
        QTRY_VERIFY(!output.isEmpty());
        process.terminate(200ms);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), SIGKILL);
    }

    void signalsAfterTheEndFail()
    {
        JobProcess process(1);
        QSignalSpy ended(&process, &JobProcess::ended);
        QVERIFY(!process.start(python(u"pass"_s)));
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(process.pause());
        QVERIFY(process.resume());
        process.terminate(10ms); // harmless
    }

    void outputReadBeforeTheEndIsDelivered()
    {
        JobProcess process(1);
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
};

QTEST_GUILESS_MAIN(TestJobProcess)
#include "tst_jobprocess.moc"
