// The run history lists every run folder under the output folder, reading each training spec and
// each metrics file. Users keep hundreds of runs with thousands of samples each; the listing runs
// off the main thread and should take well under a second for 1,000 runs of 2,000 samples.
#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "services/runarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QList<TrainingMetric> samples(qsizetype count)
{
    QList<TrainingMetric> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const MetricValues values{{u"loss"_s, 2.0 / double(i + 1)},
                                  {u"learning_rate"_s, 1e-5},
                                  {u"peak_mem"_s, 12.5},
                                  {u"it_per_sec"_s, 1.7},
                                  {u"tokens_per_sec"_s, 830.2},
                                  {u"trained_tokens"_s, 4096.0 * double(i)}};
        result.append(TrainingMetric((i + 1) * 10, values,
                                     u"Iter 10: Train loss 1.234, Learning Rate 1.000e-05, "
                                     "It/sec 1.700, Tokens/sec 830.200, Trained Tokens 40960, "
                                     "Peak mem 12.500 GB"_s));
    }
    return result;
}

// 1,000 training runs, each with its spec, a metrics file and an adapters folder.
const QTemporaryDir &outputRoot()
{
    static const QTemporaryDir root = [] {
        QTemporaryDir dir;
        const QByteArray spec = TrainingConfig().runSpecData().value();
        const QByteArray metrics = TrainingMetricIO::encode(samples(2000));
        for (int i = 0; i < 1000; ++i) {
            const QString run = dir.filePath(u"run-"_s + NumberText::integer(qint64(i)));
            QDir().mkpath(run + u"/adapters"_s);
            QFile specFile(run + u"/run_spec.json"_s);
            specFile.open(QIODevice::WriteOnly);
            specFile.write(spec);
            QFile metricsFile(run + u"/metrics.json"_s);
            metricsFile.open(QIODevice::WriteOnly);
            metricsFile.write(metrics);
        }
        return dir;
    }();
    return root;
}

void discover1000Runs(benchmark::State &state)
{
    const QString root = outputRoot().path();
    for (auto _ : state) {
        const auto runs = RunArchive::discoverPersistedRuns(root);
        if (runs.size() != 1000 || runs.front().metrics.size() != 2000)
            state.SkipWithError("fixture not read back");
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(discover1000Runs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The application store compares a new listing with the one on show before it takes it, on the
// main thread; a refresh that finds nothing new compares every sample of every run.
void compareTwoListings(benchmark::State &state)
{
    const QString root = outputRoot().path();
    const auto first = RunArchive::discoverPersistedRuns(root);
    const auto second = RunArchive::discoverPersistedRuns(root);
    for (auto _ : state)
        benchmark::DoNotOptimize(first == second);
}
BENCHMARK(compareTwoListings)->Unit(benchmark::kMillisecond);

void loadOneRun(benchmark::State &state)
{
    const QString run = outputRoot().path() + u"/run-0"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunArchive::run(run));
}
BENCHMARK(loadOneRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
