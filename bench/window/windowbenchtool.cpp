// The headless sides of the window's measuring run (bench/window/windowbench.py):
//   windowbenchtool runs <folder> <count> <samples>  an output folder of <count> training runs
//   windowbenchtool list <folder>                    the run listing alone: prints "<ms> <runs>"
//   windowbenchtool read <folder>                    every run's metrics.json read once, as
//                                                    bytes, on as many threads: prints "<ms>"
//   windowbenchtool job <program> [arguments...]     a trainer through the job runner with no
//                                                    window: prints "<resident kB before>
//                                                    <resident kB after> <samples>"
#include "jobs/pythonjobrunner.h"
#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "services/runarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>

#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

qint64 residentKB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The samples of the run listing's own benchmark: six values and a report line each, written a
// block at a time in the writer's own layout, so that a million are never held at once.
bool writeMetrics(const QString &path, qsizetype count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("[\n");
    constexpr qsizetype block = 20000;
    for (qsizetype from = 0; from < count; from += block) {
        QList<TrainingMetric> samples;
        for (qsizetype i = from; i < std::min(count, from + block); ++i) {
            const MetricValues values{{u"loss"_s, 2.0 / double(i + 1)},
                                      {u"learning_rate"_s, 1e-5},
                                      {u"peak_mem"_s, 12.5},
                                      {u"it_per_sec"_s, 1.7},
                                      {u"tokens_per_sec"_s, 830.2},
                                      {u"trained_tokens"_s, 4096.0 * double(i)}};
            samples.append(TrainingMetric((i + 1) * 10, values,
                                          u"Iter 10: Train loss 1.234, Learning Rate 1.000e-05, "
                                          "It/sec 1.700, Tokens/sec 830.200, Trained Tokens "
                                          "40960, Peak mem 12.500 GB"_s));
        }
        const QByteArray text = TrainingMetricIO::encode(samples);
        if (from > 0)
            file.write(",\n");
        file.write(text.mid(2, text.size() - 5)); // without "[\n" and "\n]\n"
    }
    return file.write("\n]\n") == 3 && file.flush();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every run shares one metrics file through hard links where the file system has them: the
// listing reads each as its own file, and the disk holds it once.
int writeRuns(const QString &root, int count, qsizetype samples)
{
    const QByteArray spec = TrainingConfig().runSpecData().value();
    const QString shared = QDir(root).filePath(u".metrics-shared.json"_s);
    if (!QDir().mkpath(root) || !writeMetrics(shared, samples))
        return 1;
    for (int i = 0; i < count; ++i) {
        const QString run = QDir(root).filePath(u"run-"_s + NumberText::integer(qint64(i)));
        const QString metrics = run + u"/metrics.json"_s;
        if (!QDir().mkpath(run + u"/adapters"_s) || !writeFile(run + u"/run_spec.json"_s, spec))
            return 1;
        if (::link(QFile::encodeName(shared).constData(), QFile::encodeName(metrics).constData())
                    != 0
            && !QFile::copy(shared, metrics))
            return 1;
    }
    return QFile::remove(shared) ? 0 : 1;
}

int readRuns(const QString &root)
{
    QStringList files;
    for (const QString &run : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        files.append(QDir(root).filePath(run + u"/metrics.json"_s));
    QElapsedTimer clock;
    clock.start();
    QtConcurrent::blockingMap(files, [](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray chunk(4 << 20, Qt::Uninitialized);
        while (file.read(chunk.data(), chunk.size()) > 0) {
        }
    });
    std::printf("%.3f\n", double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

int listRuns(const QString &root)
{
    QElapsedTimer clock;
    clock.start();
    const QList<PersistedRun> runs = RunArchive::discoverPersistedRuns(root);
    std::printf("%.3f %lld\n", double(clock.nsecsElapsed()) / 1e6, qint64(runs.size()));
    return 0;
}

int runJob(const QStringList &command)
{
    QTemporaryDir dir;
    const QString runFolder = dir.filePath(u"run"_s);
    const qint64 before = residentKB();
    PythonJobRunner runner;
    JobLaunch launch;
    launch.program = command.first();
    launch.arguments = command.mid(1);
    launch.workingDirectory = dir.path();
    launch.environment = QProcessEnvironment::systemEnvironment();
    launch.runFolder = runFolder;
    launch.foldersToMake = {runFolder};
    launch.progress = {1000000, u"Training"_s, 0};
    QEventLoop loop;
    bool completed = false;
    const auto started = runner.start(launch, [&](const ProcessOutcome &) {
        completed = true;
        loop.quit();
    });
    if (!started) {
        std::fprintf(stderr, "the job did not start\n");
        return 1;
    }
    if (!completed)
        loop.exec();
    std::printf("%lld %lld %lld\n", before, residentKB(), qint64(runner.metrics().size()));
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: windowbenchtool runs <folder> <count> <samples>\n"
                         "       windowbenchtool list <folder>\n"
                         "       windowbenchtool read <folder>\n"
                         "       windowbenchtool job <program> [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == "runs"_L1 && arguments.size() == 5)
        return writeRuns(arguments.at(2), arguments.at(3).toInt(), arguments.at(4).toLongLong());
    if (mode == "list"_L1 && arguments.size() == 3)
        return listRuns(arguments.at(2));
    if (mode == "read"_L1 && arguments.size() == 3)
        return readRuns(arguments.at(2));
    if (mode == "job"_L1 && arguments.size() >= 3)
        return runJob(arguments.mid(2));
    return usage();
}
