// metrics.json is rewritten whole 750 ms after each new sample while a job runs, so encoding and
// writing a long run's samples must stay far below that; the run history decodes it per run.
#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// GRPO-like samples: loss, rates, memory, speed and per-reward statistics, 22 values each with
// the varied digit counts of real training output, and a report line of about 100 characters.
QList<TrainingMetric> samples(qsizetype count)
{
    QList<TrainingMetric> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double t = double(i);
        QMap<QString, double> values{{u"loss"_s, 2.0 / (t + 1)},
                                     {u"learning_rate"_s, 1e-5 * (1 - t / (count + 1))},
                                     {u"peak_mem"_s, 12.5 + double(i % 7) / 8},
                                     {u"it_s"_s, 1.7},
                                     {u"tok_s"_s, 830.2 + double(i % 50)},
                                     {u"kl"_s, 0.0012 * t},
                                     {u"grad_norm"_s, 0.75 + 1.0 / (t + 3)}};
        for (const char *reward : {"accuracy", "int", "strict_format", "soft_format", "count_xml"}) {
            const QString name = u"reward_"_s + QString::fromLatin1(reward);
            values.insert(name + u"_mean"_s, double(i % 9) / 8);
            values.insert(name + u"_std"_s, 0.1 + 1.0 / (t + 7));
            values.insert(name + u"_coverage"_s, 0.9);
        }
        const qint64 step = (i + 1) * 10;
        result.append(
                TrainingMetric(step, values,
                               u"Iter "_s + NumberText::integer(step)
                                       + u": Train loss 1.234, Learning Rate 1.000e-05, "
                                         "It/sec 1.700, Tokens/sec 830.200, Peak mem 12.500 GB"_s));
    }
    return result;
}

void encode(benchmark::State &state)
{
    const QList<TrainingMetric> metrics = samples(state.range(0));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = TrainingMetricIO::encode(metrics);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * size);
}

void writeFile(benchmark::State &state)
{
    const QList<TrainingMetric> metrics = samples(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(TrainingMetricIO::filename());
    for (auto _ : state) {
        if (!TrainingMetricIO::write(metrics, path))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decode(benchmark::State &state)
{
    const QByteArray bytes = TrainingMetricIO::encode(samples(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TrainingMetricIO::decode(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(bytes.size());
}

void runSpecRoundTrip(benchmark::State &state)
{
    TrainingConfig config;
    config.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
    for (auto _ : state)
        benchmark::DoNotOptimize(TrainingConfig::fromJsonData(config.runSpecData().value()));
}

} // namespace

BENCHMARK(encode)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeFile)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(decode)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(runSpecRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
