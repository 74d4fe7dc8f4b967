// The application killed (SIGKILL) while a trainer reports without pause: what is on the disk.
//
// The test runs itself a second time as the application ("--host <folder>": a runner on a real
// trainer process), kills that copy at a random moment after its first sample, and reads the run
// folder. Every kill a second or more after the first sample must find a metrics.json that holds
// samples. TESSARINE_CRASH_TRIALS=<n> makes it a measurement: n kills at random moments in the
// first ten seconds, each reported, and a summary.
#include "jobs/pythonjobrunner.h"
#include "model/trainingmetricio.h"
#include "support/plannedstarts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// A marker line every 10 ms, without end and without pause.
constexpr char Trainer[] = R"py(
import sys, time
step = 0
while True:
    step += 1
    sys.stdout.write('@@tessarine_metric {"iteration": %d, "loss": 1.5}\n' % step)
    sys.stdout.flush()
    time.sleep(0.01)
)py";

// The application: a runner that starts the trainer in `folder`/work, says where its run folder
// is, and says so when its first sample has come.
int host(const QString &folder)
{
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    PythonJobRunner runner;
    QObject::connect(&runner, &PythonJobRunner::samplesAppended, [&out](qsizetype first) {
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
};

// One start of the application and its kill `after` seconds after its first sample.
std::optional<Trial> killAfterFirstSample(double after)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"work/Backend"_s));
    QFile script(dir.filePath(u"work/Backend/training_runner.py"_s));
    if (!script.open(QIODevice::WriteOnly) || script.write(Trainer) < 0)
        return std::nullopt;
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
    if (!sampled)
        return std::nullopt;
    const qint64 wait = qint64(after * 1000) - sinceFirstSample.elapsed();
    if (wait > 0)
        QTest::qWait(int(wait));
    Trial trial;
    trial.killedAfter = double(sinceFirstSample.elapsed()) / 1000;
    ::kill(pid_t(application.processId()), SIGKILL);
    application.waitForFinished(Timeout);

    said += application.readAllStandardOutput();
    const qsizetype at = said.indexOf("folder ");
    if (at < 0)
        return std::nullopt;
    const QString runFolder = QString::fromUtf8(said.mid(at + 7, said.indexOf('\n', at) - at - 7));
    const QString path = runFolder + u"/metrics.json"_s;
    trial.fileThere = QFile::exists(path);
    const QList<TrainingMetric> samples = TrainingMetricIO::read(path);
    trial.samples = samples.size();
    trial.lastStep = samples.isEmpty() ? 0 : samples.last().step;
    return trial;
}

} // namespace

class TestMetricsCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedApplicationKeepsTheFirstSeconds()
    {
        const int measured = qEnvironmentVariableIntValue("TESSARINE_CRASH_TRIALS");
        // Without a measurement asked for: three kills between 1.5 s and 4.5 s, where the first
        // write once waited for the 5 s longest wait.
        const int trials = measured > 0 ? measured : 3;
        const double from = measured > 0 ? 0.0 : 1.5;
        const double to = measured > 0 ? 10.0 : 4.5;
        int lost = 0;
        int late = 0;
        for (int i = 0; i < trials; ++i) {
            const double after = from + QRandomGenerator::global()->generateDouble() * (to - from);
            const auto trial = killAfterFirstSample(after);
            QVERIFY(trial);
            if (measured > 0) {
                qInfo("killed %.2f s after the first sample: %s, %lld samples, last step %lld",
                      trial->killedAfter, trial->fileThere ? "metrics.json" : "no metrics.json",
                      qlonglong(trial->samples), qlonglong(trial->lastStep));
            }
            if (trial->killedAfter >= 1.0) {
                ++late;
                if (!trial->fileThere || trial->samples == 0)
                    ++lost;
            }
        }
        if (measured > 0)
            qInfo("%d of %d kills a second or more after the first sample, %d of them without "
                  "samples on the disk",
                  late, trials, lost);
        QCOMPARE(lost, 0);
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
