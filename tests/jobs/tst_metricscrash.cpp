// The application killed (SIGKILL) while a trainer reports without pause: what is on the disk.
//
// The test runs itself a second time as the application ("--host <folder>": a runner on a real
// trainer process), kills that copy at a random moment after its first sample, and reads the run
// folder. The application notes the moment each sample reached it; every sample that reached it
// more than a second before the kill must be in metrics.json. (The moment the trainer reported
// it is noted too: on a busy machine a line may wait in the pipe for the application's turn, and
// that wait is no part of what the application keeps.) TESSARINE_CRASH_TRIALS=<n> makes it a
// measurement: n kills at random moments in the first ten seconds, each reported, and a summary.
#include "jobs/pythonjobrunner.h"
#include "model/trainingmetricio.h"
#include "support/plannedstarts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <ctime>

#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// A marker line every 10 ms, without end and without pause. Before each, the step and the
// moment (on the monotonic clock, which clock_gettime reads here) go into a file beside it.
constexpr char Trainer[] = R"py(
import sys, time
noted = open(__file__ + '.noted', 'w')
step = 0
while True:
    step += 1
    noted.write('%d %.6f\n' % (step, time.monotonic()))
    noted.flush()
    sys.stdout.write('@@tessarine_metric {"iteration": %d, "loss": 1.5}\n' % step)
    sys.stdout.flush()
    time.sleep(0.01)
)py";

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The application: a runner that starts the trainer in `folder`/work, says where its run folder
// is, and says so when its first sample has come. In `folder`/received it notes how many samples
// it has (one per step, in order) and when they came.
int host(const QString &folder)
{
    QFile out;
    QFile received(folder + u"/received"_s);
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !received.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    PythonJobRunner runner;
    QObject::connect(&runner, &PythonJobRunner::samplesAppended,
                     [&out, &received](qsizetype first, qsizetype count) {
                         received.write(QByteArray::number(first + count) + ' '
                                        + QByteArray::number(monotonicSeconds(), 'f', 6) + '\n');
                         if (first == 0)
                             out.write("first sample\n");
                     });
    const auto started = PlannedStarts::startTraining(runner, TrainingConfig(),
                                                      u"/usr/bin/python3"_s,
                                                      QStringLiteral(TESSARINE_SOURCE_DIR)
                                                              + u"/vendor/velotune"_s,
                                                      folder + u"/work"_s, folder + u"/runs"_s, 80,
                                                      std::nullopt);
    if (!started)
        return 3;
    out.write("folder " + runner.lastRunFolder().toUtf8() + '\n');
    return QCoreApplication::exec();
}

struct Trial
{
    double killedAfter = 0; // seconds after the first sample
    bool fileThere = false;
    qsizetype samples = 0;
    qint64 lastStep = 0;
    // How long before the kill the first step that is not on the disk reached the application;
    // 0 when every step it had before the kill is there.
    double missingFor = 0;
    // The same, from the moment the trainer reported that step.
    double reportedBefore = 0;
};

// One start of the application and its kill `after` seconds after its first sample; nothing,
// and what went wrong in `failure`, when the trial could not be made.
std::optional<Trial> killAfterFirstSample(double after, QByteArray &failure)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"work/Backend"_s));
    QFile script(dir.filePath(u"work/Backend/training_runner.py"_s));
    if (!script.open(QIODevice::WriteOnly) || script.write(Trainer) < 0) {
        failure = "the trainer could not be written";
        return std::nullopt;
    }
    script.close();

    QProcess application;
    application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    application.start(QCoreApplication::applicationFilePath(), {u"--host"_s, dir.path()});
    QByteArray said;
    QElapsedTimer sinceFirstSample;
    const bool sampled = QTest::qWaitFor(
            [&] {
                said += application.readAllStandardOutput();
                return said.contains("first sample\n");
            },
            Timeout);
    sinceFirstSample.start();
    if (!sampled) {
        failure = "no first sample: " + said;
        return std::nullopt;
    }
    const qint64 wait = qint64(after * 1000) - sinceFirstSample.elapsed();
    // The crash comes at the trial's chosen time after the first sample: the time is the case
    // tried, and the trial records when it really came.
    if (wait > 0)
        QTest::qWait(int(wait));
    Trial trial;
    trial.killedAfter = double(sinceFirstSample.elapsed()) / 1000;
    const double killedAt = monotonicSeconds();
    ::kill(pid_t(application.processId()), SIGKILL);
    application.waitForFinished(Timeout);

    said += application.readAllStandardOutput();
    const qsizetype at = said.indexOf("folder ");
    if (at < 0) {
        failure = "no run folder: " + said;
        return std::nullopt;
    }
    const QString runFolder = QString::fromUtf8(said.mid(at + 7, said.indexOf('\n', at) - at - 7));
    const QString path = runFolder + u"/metrics.json"_s;
    trial.fileThere = QFile::exists(path);
    const QList<TrainingMetric> samples = TrainingMetricIO::read(path);
    trial.samples = samples.size();
    trial.lastStep = samples.isEmpty() ? 0 : samples.last().step;
    QSet<qint64> onDisk;
    for (const TrainingMetric &sample : samples)
        onDisk.insert(sample.step);

    // The moment each step was reported, by the trainer's notes.
    QHash<qint64, double> reportedAt;
    QFile noted(script.fileName() + u".noted"_s);
    if (!noted.open(QIODevice::ReadOnly)) {
        failure = "the trainer noted nothing";
        return std::nullopt;
    }
    for (const QByteArray &line : noted.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        bool stepRead = false;
        bool timeRead = false;
        const qint64 step = fields.value(0).toLongLong(&stepRead);
        const double moment = fields.value(1).toDouble(&timeRead);
        if (stepRead && timeRead)
            reportedAt.insert(step, moment);
    }
    QFile received(dir.filePath(u"received"_s));
    if (!received.open(QIODevice::ReadOnly)) {
        failure = "the application noted nothing";
        return std::nullopt;
    }
    qint64 had = 0;
    for (const QByteArray &line : received.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        bool countRead = false;
        bool timeRead = false;
        const qint64 count = fields.value(0).toLongLong(&countRead);
        const double cameAt = fields.value(1).toDouble(&timeRead);
        // A line cut short by the kill is the last one.
        if (!countRead || !timeRead || cameAt >= killedAt)
            break;
        for (qint64 step = had + 1; step <= count; ++step) {
            if (!onDisk.contains(step)) {
                trial.missingFor = killedAt - cameAt;
                trial.reportedBefore = killedAt - reportedAt.value(step, cameAt);
                return trial;
            }
        }
        had = std::max(had, count);
    }
    return trial;
}

} // namespace

class TestMetricsCrash : public QObject
{
    Q_OBJECT

private slots:
    // Every step reported more than a second before the kill is on the disk.
    void killedApplicationKeepsAllButTheLastSecond()
    {
        const int measured = qEnvironmentVariableIntValue("TESSARINE_CRASH_TRIALS");
        // Without a measurement asked for: three kills in the first five seconds.
        const int trials = measured > 0 ? measured : 3;
        const double from = measured > 0 ? 0.0 : 0.5;
        const double to = measured > 0 ? 10.0 : 5.0;
        QList<double> missing;
        int absent = 0;
        int late = 0;
        for (int i = 0; i < trials; ++i) {
            const double after = from + QRandomGenerator::global()->generateDouble() * (to - from);
            QByteArray failure;
            const auto trial = killAfterFirstSample(after, failure);
            QVERIFY2(trial, failure.constData());
            absent += trial->fileThere ? 0 : 1;
            missing.append(trial->missingFor);
            if (trial->missingFor > 1.0)
                ++late;
            if (measured > 0) {
                qInfo("killed %.2f s after the first sample: %s, %lld samples, last step %lld, "
                      "the oldest step missing came %.2f s before the kill (reported %.2f s)",
                      trial->killedAfter, trial->fileThere ? "metrics.json" : "no metrics.json",
                      qlonglong(trial->samples), qlonglong(trial->lastStep), trial->missingFor,
                      trial->reportedBefore);
            }
        }
        if (measured > 0) {
            std::sort(missing.begin(), missing.end());
            qInfo("%d kills, %d without metrics.json; the oldest step missing came min %.2f, "
                  "median %.2f, max %.2f s before the kill; %d kills lost steps older than 1 s",
                  trials, absent, missing.constFirst(), missing.at(missing.size() / 2),
                  missing.constLast(), late);
        }
        QVERIFY2(late == 0,
                 qPrintable(u"%1 of %2 kills lost samples that came more than 1 s before, "
                            "the longest missing for %3 s"_s.arg(late)
                                    .arg(trials)
                                    .arg(*std::max_element(missing.cbegin(), missing.cend()))));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--host") == 0) {
        QCoreApplication application(argc, argv);
        return host(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication application(argc, argv);
    TestMetricsCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metricscrash.moc"
