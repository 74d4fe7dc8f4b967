// A trainer can print fast (progress bars redraw with "\r") and the pipe holds only 64 KiB: a
// slow reader slows the training itself. These measure the parser alone and the whole path of
// a chunk of output through the runner, over a generated log that looks like a real one.
#include "shortmode.h"

#include "jobs/jobhandle.h"
#include "jobs/joblaunches.h"
#include "jobs/metricsparser.h"
#include "jobs/pythonjobrunner.h"
#include "model/ansitext.h"
#include "model/metrickeyindex.h"
#include "model/metricsamplelist.h"
#include "model/runfilenames.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Steps = 20000;

// Per step: progress-bar redraws, a coloured log line, a report line and a marker line; a
// validation line every 10 steps and a GRPO report block every 20.
QByteArray generatedLog()
{
    QByteArray log;
    log.reserve(Steps * 700);
    for (int step = 1; step <= Steps; ++step) {
        const QByteArray s = QByteArray::number(step);
        const QByteArray pct = QByteArray::number(step * 100 / Steps);
        for (int redraw = 0; redraw < 3; ++redraw)
            log += "\rTraining: " + pct + "%|\xe2\x96\x88\xe2\x96\x88\xe2\x96\x8c    | " + s + "/"
                   + QByteArray::number(Steps) + " [00:10<00:12, 4.50it/s]";
        log += "\n\x1b[32m[INFO]\x1b[0m step " + s + " processed batch of 4 sequences\n";
        log += "Iter " + s
               + ": Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, "
                 "Tokens/sec 123.4, Trained Tokens "
               + QByteArray::number(step * 512) + ", Peak mem 12.345 GB\n";
        log += "@@tessarine_metric {\"event\": \"train\", \"iteration\": " + s
               + ", \"learning_rate\": 1e-05, \"peak_memory\": 12.3, \"tokens_per_second\": "
                 "123.4, \"train_loss\": 1.234}\n";
        if (step % 10 == 0)
            log += "Iter " + s + ": Val loss 1.876, Val took 3.2s\n";
        if (step % 20 == 0) {
            log += "========================================\n"
                   "Iter "
                   + s
                   + " GRPO\n"
                     "Loss: 0.123\nLearning rate: 1e-06\nKL divergence: 0.004\n"
                     "Avg tokens: 212.5, Min tokens: 40, Max tokens: 512\nHit limit: 0.25\n"
                     "Total rewards: \xce\xbc=0.52 \xcf\x83=0.31\n"
                     "\xe2\x80\xa2 r1_accuracy_reward_func: \xce\xbc=0.75 \xcf\x83=0.43 cov=80%\n"
                     "\xe2\x80\xa2 Integer Answer: \xce\xbc=0.10 \xcf\x83=0.30\n"
                     "Speed: it/s 0.9, tok/s 410\n"
                     "Clipping: low=0.01 high=0.02 total=0.03\n"
                     "========================================\n";
        }
    }
    return log;
}

const QByteArray &log()
{
    static const QByteArray bytes = generatedLog();
    return bytes;
}

// The log's lines as the runner's stream hands them to the parser: split at "\r" and "\n",
// cleaned of escape sequences, blank ones dropped.
const QStringList &cleanedLines()
{
    static const QStringList lines = [] {
        QStringList result;
        const QString text = QString::fromUtf8(log());
        for (QStringView piece : QStringView(text).tokenize(QChar(u'\n'))) {
            for (QStringView line : piece.tokenize(QChar(u'\r'))) {
                const QString cleaned = ANSIText::clean(line.toString());
                if (!cleaned.trimmed().isEmpty())
                    result.append(cleaned);
            }
        }
        return result;
    }();
    return lines;
}

void parserConsume(benchmark::State &state)
{
    const QStringList &lines = cleanedLines();
    qsizetype samples = 0;
    for (auto _ : state) {
        MetricsParser parser;
        for (const QString &line : lines)
            samples += parser.consume(line).has_value();
    }
    benchmark::DoNotOptimize(samples);
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.counters["lines"] = double(lines.size());
}

// A job that runs nowhere: the runner takes it as started, and its output is driven by hand.
class IdleJob : public JobHandle
{
public:
    using JobHandle::JobHandle;
    std::optional<QString> start(const JobLaunch &) override { return std::nullopt; }
    bool isStarted() const override { return true; }
    std::optional<QString> pause() override { return std::nullopt; }
    std::optional<QString> resume() override { return std::nullopt; }
    void terminate(std::chrono::milliseconds) override {}
    void kill() override {}
};

// A runner as a training job leaves it: a run folder and a progress total, so that every line
// is also read for progress. Its job runs nowhere, which leaves the output path to be driven by
// hand.
std::unique_ptr<PythonJobRunner> preparedRunner(const QTemporaryDir &root)
{
    PythonJobRunner::Options options;
    options.launcher = [](QObject *parent) { return new IdleJob(parent); };
    auto runner = std::make_unique<PythonJobRunner>(options);
    TrainingConfig config;
    config.iters = Steps;
    // With a token, as most users have one: looking for it in the output is part of the path.
    const JobLaunches::Context context{{u"/usr/bin/python3"_s, u"/pkg"_s, root.path(),
                                        QProcessEnvironment::systemEnvironment(),
                                        u"hf_aTokenTheLogNeverHolds0123456789"_s},
                                       root.filePath(u"runs"_s),
                                       QDateTime::currentDateTime(),
                                       u"/bin/bash"_s,
                                       QDir::homePath()};
    const auto started = runner->start(JobLaunches::training(config, 80, context));
    if (!started || !runner->progressTotal())
        return nullptr;
    return runner;
}

// The whole path of the runner's output: decode, split, clean, filter, parse, merge by step,
// progress and the console cap, fed in pipe-sized chunks as the process delivers them.
void chunkPath(benchmark::State &state)
{
    const QByteArray &bytes = log();
    const qsizetype chunk = state.range(0);
    QTemporaryDir root;
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = preparedRunner(root);
        if (!runner) {
            state.SkipWithError("runner not prepared");
            break;
        }
        state.ResumeTiming();
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            runner->consumeOutput(
                    QByteArrayView(bytes).sliced(at, std::min(chunk, bytes.size() - at)));
        runner->finishOutput();
        benchmark::DoNotOptimize(runner->metrics().size());
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
    // Every "\r" and "\n" ends a line the stream looks at.
    const qsizetype lines = bytes.count('\n') + bytes.count('\r');
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// metrics.json as the runner writes it after a pause in the samples: every sample of the run,
// here the kind a training run gives (a report line and its marker line merged by step).
void metricsWrite(benchmark::State &state)
{
    QList<TrainingMetric> samples;
    samples.reserve(state.range(0));
    for (qint64 step = 1; step <= state.range(0); ++step) {
        const QString s = QString::number(step);
        samples.append(TrainingMetric(
                step,
                {{u"loss"_s, 2.0 / double(step)},
                 {u"learning_rate"_s, 1e-5},
                 {u"it_s"_s, 0.456},
                 {u"tok_s"_s, 123.4},
                 {u"trained_tok"_s, double(step * 512)},
                 {u"peak_mem"_s, 12.345},
                 {u"val_loss"_s, 1.876}},
                u"Iter "_s + s
                        + u": Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, Tokens/sec "
                          "123.4, Trained Tokens 5120, Peak mem 12.345 GB\n@@tessarine_metric "
                          "{\"event\": \"train\", \"iteration\": "_s
                        + s + u", \"train_loss\": 1.234}"_s));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(RunFileNames::metrics());
    for (auto _ : state) {
        if (!TrainingMetricIO::write(samples, path))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// A long run's samples taken into the index of metric keys a batch at a time, as a screen's view
// of the run does after each piece of output: the longest single batch is the longest the window
// waits on it, which must not grow with the run.
void keyIndexLongestBatch(benchmark::State &state)
{
    const qsizetype total = ShortMode::pick(qsizetype(1100000), qsizetype(20000));
    constexpr qsizetype Batch = 100;
    const QString text = u"Iter 1: Train loss 1.234"_s;
    for (auto _ : state) {
        state.PauseTiming();
        MetricSampleList samples;
        MetricKeyIndex index;
        state.ResumeTiming();
        double longest = 0;
        for (qsizetype step = 1; step <= total;) {
            const qsizetype first = samples.size();
            for (qsizetype i = 0; i < Batch; ++i, ++step) {
                samples.append(TrainingMetric::newId(), step,
                               {{u"learning_rate"_s, 1e-5},
                                {u"loss"_s, 2.0 / double(step)},
                                {u"peak_mem"_s, 12.3},
                                {u"tok_s"_s, 123.4},
                                {u"trained_tok"_s, double(step * 512)}},
                               text);
            }
            const auto started = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(index.append(samples, first));
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - started)
                                                .count());
        }
        state.counters["longest_batch_ms"] = longest;
    }
    state.SetItemsProcessed(state.iterations() * total);
}

} // namespace

BENCHMARK(keyIndexLongestBatch)->Iterations(1)->Unit(benchmark::kMillisecond);
// Process CPU time: the text is built on several threads.
BENCHMARK(metricsWrite)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
BENCHMARK(parserConsume)->Unit(benchmark::kMillisecond);
BENCHMARK(chunkPath)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ShortMode::initialize(&argc, argv);
    return ShortMode::run();
}
