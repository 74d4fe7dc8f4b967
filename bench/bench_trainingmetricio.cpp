// metrics.json is rewritten whole once the samples pause for 750 ms while a job runs (on a writer
// thread) and at the end of the job (on the main thread, before the job's completion), so
// encoding and writing a long run's samples must stay far below that (the aim: 100,000 samples
// in under 100 ms); the run history decodes it per run, and must never need much more memory than
// the file's size (twice it at most), whatever the file holds.
#include "peakmemory.h"
#include "shortmode.h"

#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cstring>
#include <limits>

#include <benchmark/benchmark.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// GRPO-like samples: loss, rates, memory, speed and per-reward statistics, 22 values each, and a
// report line of about 100 characters. The values are what the parser reads from the trainer's
// printed numbers (a few digits each), or with `fullPrecision` the computed doubles themselves
// (17 digits), the slowest case for the number form.
QList<TrainingMetric> samples(qsizetype count, bool fullPrecision)
{
    const auto printed = [fullPrecision](double value, int decimals) {
        return fullPrecision ? value : NumberText::fixed(value, decimals).toDouble();
    };
    // One copy of each name for all samples, as the parser and the file reader hand them out.
    QStringList rewardNames;
    for (const char *reward : {"accuracy", "int", "strict_format", "soft_format", "count_xml"}) {
        const QString name = u"reward_"_s + QString::fromLatin1(reward);
        rewardNames << name + u"_mean"_s << name + u"_std"_s << name + u"_coverage"_s;
    }
    QList<TrainingMetric> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double t = double(i);
        const double rate = 1e-5 * (1 - t / double(count + 1));
        MetricValues values{{u"loss"_s, printed(2.0 / (t + 1), 3)},
                            {u"learning_rate"_s,
                             fullPrecision ? rate : NumberText::scientific(rate, 3).toDouble()},
                            {u"peak_mem"_s, printed(12.5 + double(i % 7) / 8, 3)},
                            {u"it_s"_s, 1.7},
                            {u"tok_s"_s, printed(830.2 + double(i % 50), 3)},
                            {u"kl"_s, printed(0.0012 * t, 6)},
                            {u"grad_norm"_s, printed(0.75 + 1.0 / (t + 3), 4)}};
        for (qsizetype r = 0; r < rewardNames.size(); r += 3) {
            values.insert(rewardNames[r], printed(double(i % 9) / 8, 3));
            values.insert(rewardNames[r + 1], printed(0.1 + 1.0 / (t + 7), 3));
            values.insert(rewardNames[r + 2], 0.9);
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
    const QList<TrainingMetric> metrics = samples(state.range(0), state.range(1) != 0);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = TrainingMetricIO::encode(metrics);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * size);
}

void writeWith(benchmark::State &state, const TrainingMetricIO::WriteTuning &tuning)
{
    const QList<TrainingMetric> metrics = samples(state.range(0), state.range(1) != 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(RunFileNames::metrics());
    for (auto _ : state) {
        if (!TrainingMetricIO::write(metrics, path, tuning))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void writeFile(benchmark::State &state)
{
    writeWith(state, {});
}

// The same with the whole text built on the calling thread, as a machine running one thread at
// a time writes it: the reference for what the threads save.
void writeFileOnOneThread(benchmark::State &state)
{
    writeWith(state, TrainingMetricIO::kOneThread);
}

void decode(benchmark::State &state)
{
    const QByteArray bytes = TrainingMetricIO::encode(samples(state.range(0), false));
    for (auto _ : state)
        benchmark::DoNotOptimize(TrainingMetricIO::decode(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(bytes.size());
}

// The samples of a training run as another program writes them: Python's
// json.dumps(samples, indent=4), members in the order "step", "values", "rawLine", "id" (lower
// case), values in the order they were reported, floats as repr() writes them. About 400 bytes a
// sample, as the runner's samples of a training run.
QByteArray otherProgramText(qsizetype count)
{
    const auto number = [](double value) {
        QByteArray text = QByteArray::number(value, 'g', 17);
        // repr(): the shortest text that reads back, "2.0" for a whole number.
        for (int precision = 1; precision <= 17; ++precision) {
            const QByteArray shorter = QByteArray::number(value, 'g', precision);
            if (shorter.toDouble() == value) {
                text = shorter;
                break;
            }
        }
        if (!text.contains('.') && !text.contains('e'))
            text += ".0";
        return text;
    };
    QByteArray text = "[";
    text.reserve(count * 420);
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 step = (i + 1) * 10;
        const QByteArray s = QByteArray::number(step);
        text += i == 0 ? "\n" : ",\n";
        text += "    {\n        \"step\": " + s + ",\n        \"values\": {\n";
        const std::pair<const char *, double> values[] = {{"loss", 2.0 / double(i + 1)},
                                                          {"learning_rate", 1e-5},
                                                          {"it_s", 0.456},
                                                          {"tok_s", 123.4},
                                                          {"trained_tok", double(step * 512)},
                                                          {"peak_mem", 12.345},
                                                          {"val_loss", 1.876}};
        for (const auto &[name, value] : values) {
            text += "            \"" + QByteArray(name) + "\": " + number(value);
            text += name == values[std::size(values) - 1].first ? "\n" : ",\n";
        }
        text += "        },\n        \"rawLine\": \"Iter " + s
                + ": Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, Tokens/sec 123.4, "
                  "Trained Tokens 5120, Peak mem 12.345 GB\",\n        \"id\": \""
                + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "\"\n    }";
    }
    text += "\n]";
    return text;
}

void decodeOtherProgram(benchmark::State &state)
{
    const QByteArray bytes = otherProgramText(state.range(0));
    for (auto _ : state) {
        const QList<TrainingMetric> read = TrainingMetricIO::decode(bytes);
        if (read.size() != state.range(0))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(bytes.size());
}

// Reading a file from disk, with the resident memory it takes (its samples included): the
// writer's own file of 100,000 samples, another program's, the writer's cut short, and both
// damaged in the middle (a run of zero bytes in a file that still ends with its bracket).
enum class FileKind { own, otherProgram, ownTruncated, ownZeroedMiddle, otherZeroedMiddle };

// The most samples any benchmark here takes.
const int mostSamples = ShortMode::pick(100000, 1000);

void readFile(benchmark::State &state)
{
    const auto kind = FileKind(state.range(0));
    const bool own = kind == FileKind::own || kind == FileKind::ownTruncated
                     || kind == FileKind::ownZeroedMiddle;
    QByteArray bytes = own ? TrainingMetricIO::encode(samples(mostSamples, false))
                           : otherProgramText(mostSamples);
    const qsizetype middle = bytes.size() / 2;
    if (kind == FileKind::ownTruncated)
        bytes.truncate(bytes.size() - 1000);
    else if (kind == FileKind::ownZeroedMiddle || kind == FileKind::otherZeroedMiddle)
        std::memset(bytes.data() + middle, 0, 4096);
    QTemporaryDir dir;
    const QString path = dir.filePath(RunFileNames::metrics());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("fixture not written");
    file.close();
    const qsizetype expected = kind == FileKind::own || kind == FileKind::otherProgram ? mostSamples
                                                                                       : 0;
    const double size = double(bytes.size());
    bytes = QByteArray();
    for (auto _ : state) {
        const QList<TrainingMetric> read = TrainingMetricIO::read(path);
        if (read.size() != expected)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(read);
    }
    const double peak = PeakMemory::ofChild(path.toLocal8Bit());
    state.counters["bytes"] = size;
    state.counters["peakMB"] = peak;
    state.counters["peakPerFileSize"] = peak * 1024 * 1024 / size;
}

void runSpecRoundTrip(benchmark::State &state)
{
    TrainingConfig config;
    config.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
    for (auto _ : state)
        benchmark::DoNotOptimize(TrainingConfig::fromJsonData(config.runSpecData().value()));
}

} // namespace

// Arguments: the number of samples, and 1 for full-precision values.
void sampleCounts(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"samples", "fullPrecision"});
    for (int count = 100; count <= mostSamples; count *= 10)
        benchmark->Args({count, 0});
    benchmark->Args({mostSamples, 1});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(encode)->Apply(sampleCounts);
// Process CPU time: the text is built on several threads.
BENCHMARK(writeFile)->Apply(sampleCounts)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(writeFileOnOneThread)
        ->ArgNames({"samples", "fullPrecision"})
        ->Args({mostSamples, 0})
        ->Args({mostSamples, 1})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
BENCHMARK(decode)->RangeMultiplier(10)->Range(100, mostSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeOtherProgram)->Arg(mostSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)
        ->ArgName("kind")
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(3, 1));
BENCHMARK(runSpecRoundTrip)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return PeakMemory::main(argc, argv, [](const QByteArray &path) {
        benchmark::DoNotOptimize(TrainingMetricIO::read(QString::fromLocal8Bit(path)));
    });
}
