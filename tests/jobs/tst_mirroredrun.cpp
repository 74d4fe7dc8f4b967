// A job on another machine as its runner keeps its mirror folder: the record says how far the
// log is read only as far as metrics.json holds it, so that a later launch (after a kill, or a
// quit that kept the job) reads on from there without a sample lost or counted twice, even
// when the last write of the samples failed.
#include "fakejoblauncher.h"
#include "jobs/pythonjobrunner.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "model/trainingmetricio.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Wait = 20000;

// The trainer's log for steps `first` to `last`, a console line between reports.
QByteArray reports(int first, int last)
{
    QByteArray log;
    for (int step = first; step <= last; ++step)
        log += "Iter " + QByteArray::number(step) + ": working\n@@tessarine_metric {\"iteration\": "
               + QByteArray::number(step) + ", \"loss\": 1.5}\n";
    return log;
}

QList<qint64> steps(const QString &folder)
{
    QList<qint64> found;
    for (const TrainingMetric &sample :
         TrainingMetricIO::read(QDir(folder).filePath(RunFileNames::metrics())))
        found.append(sample.step);
    return found;
}

QList<qint64> range(qint64 first, qint64 last)
{
    QList<qint64> all;
    for (qint64 step = first; step <= last; ++step)
        all.append(step);
    return all;
}

// An application's runner whose jobs on "gpu-box" run nowhere (FakeJob); its metrics.json
// writes come at once.
struct Launch
{
    QList<QPointer<FakeJob>> jobs;
    FakeJobLauncher local; // jobs here run nowhere too
    PythonJobRunner runner{[this] {
        PythonJobRunner::Options options;
        options.runFiles.metricsWrites.wait = std::chrono::milliseconds(0);
        options.launcher = local.launcher();
        return options;
    }()};

    Launch()
    {
        runner.setMachineLauncher([this](const QString &, QObject *parent) -> JobHandle * {
            auto *job = new FakeJob(parent);
            jobs.append(job);
            return job;
        });
    }

    FakeJob &job() { return *jobs.last(); }

    bool start(const QString &mirror)
    {
        JobLaunch launch;
        launch.program = u"/usr/bin/python3"_s;
        launch.arguments = {u"Backend/training_runner.py"_s};
        launch.displayCommand = u"Training"_s;
        launch.runFolder = u"/home/user/runs/run-1"_s;
        launch.mirror = JobLaunch::Mirror{mirror, u"m1"_s, u"gpu-box"_s};
        return bool(runner.start(launch));
    }

    // Prints `log` and waits until metrics.json holds every sample of it, and the record says
    // so.
    bool printAndWrite(const QByteArray &log)
    {
        job().print(log);
        const qsizetype samples = runner.metrics().size();
        return QTest::qWaitFor(
                [&] {
                    const auto record = MachineRunRecord::read(runner.lastRunFolder());
                    return record && record->samples == samples;
                },
                Wait);
    }
};

} // namespace

class TestMirroredRun : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    QString mirror(const char *name) const { return m_root.filePath(QString::fromLatin1(name)); }

private slots:
    // While it runs, the record says what a later launch needs: where, which process group, and
    // how far the log is in metrics.json; an application that goes without a word leaves it so,
    // and the next launch follows the job from there.
    void recordFollowsTheSamplesOnTheDisk()
    {
        const QString folder = mirror("killed");
        const QByteArray first = reports(1, 5);
        {
            Launch launch;
            QVERIFY(launch.start(folder));
            auto record = MachineRunRecord::read(folder);
            QVERIFY(record && record->following && !record->kept);
            QCOMPARE(record->logOffset, qint64(0));
            launch.job().startThere(4321);
            QTRY_VERIFY_WITH_TIMEOUT(MachineRunRecord::read(folder)->processGroup, Wait);
            QCOMPARE(MachineRunRecord::read(folder)->processGroup, std::optional<qint64>(4321));

            QVERIFY(launch.printAndWrite(first));
            record = MachineRunRecord::read(folder);
            QCOMPARE(record->logOffset, qint64(first.size()));
            QCOMPARE(record->samples, std::optional<qint64>(5));
            QVERIFY(record->following);
            QCOMPARE(steps(folder), range(1, 5));
            // A line cut short is not counted: it is read again from its start.
            launch.job().print("Iter 6: work");
            // The application goes here, without a quit: nothing more is recorded.
        }
        const auto left = MachineRunRecord::read(folder);
        QVERIFY(left && left->following && !left->kept);
        QCOMPARE(left->logOffset, qint64(first.size()));

        Launch next;
        QVERIFY(next.runner.follow(folder));
        QCOMPARE(next.job().followed, std::pair(u"/home/user/runs/run-1"_s, qint64(first.size())));
        QCOMPARE(next.runner.metrics().size(), 5);
        QSignalSpy ended(&next.runner, &PythonJobRunner::jobEnded);
        next.job().print(reports(6, 9));
        next.job().end(ProcessOutcome::exited(0));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Wait);
        QCOMPARE(steps(folder), range(1, 9));
        // Its end is recorded: nothing is left to follow.
        const auto done = MachineRunRecord::read(folder);
        QVERIFY(done && !done->following && !done->kept);
    }

    // A start that comes between a job's end and its announcement (its files are being written)
    // leaves the ended job's end recorded and its lock let go, whether the new job runs on
    // another machine or here.
    void endIsRecordedWhenAStartComesFirst_data()
    {
        QTest::addColumn<bool>("there");
        QTest::newRow("on another machine") << true;
        QTest::newRow("here") << false;
    }

    void endIsRecordedWhenAStartComesFirst()
    {
        QFETCH(bool, there);
        const QString folder = mirror(there ? "ended-there" : "ended-here");
        const QString lockFile = QDir(folder).filePath(RunFileNames::followLock());
        Launch launch;
        QVERIFY(launch.start(folder));
        launch.job().startThere(4321);
        QVERIFY(launch.printAndWrite(reports(1, 3)));
        QVERIFY(QFile::exists(lockFile));
        launch.job().end(ProcessOutcome::exited(0));
        QVERIFY(!launch.runner.isRunning());
        if (there) {
            QVERIFY(launch.start(folder + u"-next"_s));
        } else {
            JobLaunch here;
            here.program = u"/usr/bin/python3"_s;
            here.displayCommand = u"Training"_s;
            here.runFolder = folder + u"-local"_s;
            QVERIFY(launch.runner.start(here));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!MachineRunRecord::read(folder)->following, Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(lockFile), Wait);
        QVERIFY(!MachineRunRecord::read(folder)->kept);
        QVERIFY(launch.runner.isRunning());
        if (there) {
            QVERIFY(MachineRunRecord::read(folder + u"-next"_s)->following);
            QVERIFY(QFile::exists(QDir(folder + u"-next"_s).filePath(RunFileNames::followLock())));
        }
    }

    // A follow refused because another runner follows the job leaves this runner's last job as
    // it was: its console, its samples and its folder.
    void refusedFollowClearsNothing()
    {
        const QString followed = mirror("followed");
        Launch first;
        QVERIFY(first.start(followed));
        Launch second;
        const QString before = mirror("before");
        QVERIFY(second.start(before));
        QVERIFY(second.printAndWrite(reports(1, 2)));
        QSignalSpy ended(&second.runner, &PythonJobRunner::jobEnded);
        second.job().end(ProcessOutcome::exited(0));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Wait);
        const QStringList console = second.runner.logLines();

        const PythonJobRunner::StartResult refused = second.runner.follow(followed);
        QVERIFY(!refused);
        QVERIFY2(refused.error().message().contains(u"follows the job on gpu-box already"_s),
                 qPrintable(refused.error().message()));
        QCOMPARE(second.runner.logLines(), console);
        QCOMPARE(second.runner.metrics().size(), 2);
        QCOMPARE(second.runner.lastRunFolder(), before);
        QVERIFY(first.runner.isRunning());
        QVERIFY(QFile::exists(QDir(followed).filePath(RunFileNames::followLock())));
    }

    // A lock left by Tessarine on another computer (the folder on a shared disk) cannot be
    // judged left over here: the refusal names the file to remove, and once it is gone the job
    // is followed.
    void lockOfAnotherComputerNamesItsFile()
    {
        const QString folder = mirror("foreign");
        const QString lockFile = QDir(folder).filePath(RunFileNames::followLock());
        {
            Launch first;
            QVERIFY(first.start(folder));
            QVERIFY(!first.runner.keepRunningThere());
            QTRY_VERIFY_WITH_TIMEOUT(first.runner.isSettled(), Wait);
        }
        QVERIFY(!QFile::exists(lockFile));
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\ntessarine\nanother-computer\n");
        lock.close();

        Launch next;
        const PythonJobRunner::StartResult refused = next.runner.follow(folder);
        QVERIFY(!refused);
        const QString message = refused.error().message();
        QVERIFY2(message.contains(u"another-computer"_s) && message.contains(u"4242"_s)
                         && message.contains(QDir::toNativeSeparators(lockFile)),
                 qPrintable(message));
        QCOMPARE(PythonJobRunner::followedElsewhere(folder, u"gpu-box"_s), message);
        QVERIFY(QFile::remove(lockFile));
        QVERIFY(next.runner.follow(folder));
        QVERIFY(next.runner.isRunning());
    }

    // metrics.json written after the record (the application went between the two writes)
    // holds samples past the record's offset: the next launch leaves them out and reads them
    // from the log again, once each.
    void samplesPastTheOffsetAreReadAgain()
    {
        const QString folder = mirror("ahead");
        const QByteArray first = reports(1, 3);
        {
            Launch launch;
            QVERIFY(launch.start(folder));
            QVERIFY(launch.printAndWrite(first));
        }
        // Written as the earlier launch wrote them, the lines' texts with them.
        MetricSampleList ahead;
        for (qint64 step = 1; step <= 5; ++step) {
            ahead.append(TrainingMetric::newId(), step, MetricValues{{u"loss"_s, 1.5}},
                         u"@@tessarine_metric {\"iteration\": %1, \"loss\": 1.5}"_s.arg(step));
        }
        QVERIFY(TrainingMetricIO::writeSamples(ahead, folder + u"/metrics.json"_s));

        Launch next;
        QVERIFY(next.runner.follow(folder));
        QCOMPARE(next.runner.metrics().size(), 3);
        QSignalSpy ended(&next.runner, &PythonJobRunner::jobEnded);
        next.job().print(reports(4, 6));
        next.job().end(ProcessOutcome::exited(0));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Wait);
        QCOMPARE(steps(folder), range(1, 6));
        // Each report once in its sample: none merged a second time into a sample that held it.
        for (const TrainingMetric &sample :
             TrainingMetricIO::read(QDir(folder).filePath(RunFileNames::metrics())))
            QVERIFY2(!sample.rawLine.contains(u'\n'), qPrintable(sample.rawLine));
    }

    // A quit that keeps the job while metrics.json cannot be written: the record keeps the
    // offset of the samples the file holds, and the next launch reads the rest again.
    void keptJobWhoseSamplesCouldNotBeWritten()
    {
        const QString folder = mirror("unwritten");
        const QString metrics = folder + u"/metrics.json"_s;
        const QByteArray first = reports(1, 4);
        QByteArray onDisk;
        {
            Launch launch;
            QVERIFY(launch.start(folder));
            QVERIFY(launch.printAndWrite(first));
            QFile written(metrics);
            QVERIFY(written.open(QIODevice::ReadOnly));
            onDisk = written.readAll();
            written.close();
            // From here the file cannot be replaced: a folder in its place, which not even
            // root may rename a file over.
            QVERIFY(QFile::remove(metrics));
            QVERIFY(QDir().mkpath(metrics + u"/in-the-way"_s));
            launch.job().print(reports(5, 8));
            QCOMPARE(launch.runner.metrics().size(), 8);
            QVERIFY(!launch.runner.keepRunningThere());
            // The job is let go: the runner is settled once the record is written.
            QTRY_VERIFY_WITH_TIMEOUT(launch.runner.isSettled(), Wait);
            QVERIFY(!launch.runner.unwrittenSamples().isEmpty());
            const auto kept = MachineRunRecord::read(folder);
            QVERIFY(kept && kept->kept);
            QCOMPARE(kept->logOffset, qint64(first.size()));
            QCOMPARE(kept->samples, std::optional<qint64>(4));
        }
        // The disk mended: the file is as the failed writes left it, the first four samples.
        QVERIFY(QDir(metrics).removeRecursively());
        QFile restored(metrics);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        QCOMPARE(restored.write(onDisk), onDisk.size());
        restored.close();

        Launch next;
        QVERIFY(next.runner.follow(folder));
        QCOMPARE(next.job().followed->second, qint64(first.size()));
        QSignalSpy ended(&next.runner, &PythonJobRunner::jobEnded);
        next.job().print(reports(5, 10));
        next.job().end(ProcessOutcome::exited(0));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Wait);
        QCOMPARE(steps(folder), range(1, 10));
    }
};

QTEST_GUILESS_MAIN(TestMirroredRun)
#include "tst_mirroredrun.moc"
