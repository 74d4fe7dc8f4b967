// The run history lists every run folder under the output folder, reading each training spec and
// each metrics file. Users keep hundreds of runs with thousands of samples each; the listing runs
// off the main thread and should take well under a second for 1,000 runs of 2,000 samples, and
// keep well under 300 MB once done (a summary per run, not its samples). A damaged metrics file of
// gigabytes beside them (a crash while it was written) must cost neither much time nor more
// memory than its size.
//
// How the listing scales with cores: run discover1000Runs under "taskset -c 0", "-c 0-1",
// "-c 0-3" and "-c 0-7"; the listing uses the cores the process may run on.
#include "peakmemory.h"
#include "runfolder.h"
#include "shortmode.h"

#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "services/runarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr char kKeptOption[] = "--kept-memory-of";

// The growth of the resident memory, while the listing is held, of a run of this program that
// lists `root`; negative when that run failed.
double keptMemoryOfChild(const QByteArray &root)
{
    const QByteArray command = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit()
                               + ' ' + kKeptOption + " '" + root + "'";
    FILE *child = ::popen(command.constData(), "r");
    if (!child)
        return -1;
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, child) != nullptr;
    if (::pclose(child) != 0 || !read)
        return -1;
    return QByteArray(line).trimmed().toDouble();
}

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

// A training run folder with its settings file, a metrics file and an adapters folder.
void writeRun(const QString &run, const QByteArray &metrics)
{
    static const QByteArray spec = TrainingConfig().runSpecData().value();
    writeTrainingRun(run, spec, metrics, false);
}

void writeRuns(const QTemporaryDir &dir, int count)
{
    const QByteArray metrics = TrainingMetricIO::encode(samples(2000));
    for (int i = 0; i < count; ++i)
        writeRun(dir.filePath(u"run-"_s + NumberText::integer(qint64(i))), metrics);
}

const int runCount = ShortMode::pick(1000, 20);

// 1,000 training runs.
const QTemporaryDir &outputRoot()
{
    static const QTemporaryDir root = [] {
        QTemporaryDir dir;
        writeRuns(dir, runCount);
        return dir;
    }();
    return root;
}

// How the large metrics file is damaged: cut short, as a crash during a write in place leaves
// it, or with a block of zero bytes in the middle (as a crash can leave a file whose size was
// written before its data) while it still ends with its bracket.
enum class Damage { truncated, zeroedMiddle };

const qint64 kDamagedSize = ShortMode::pick(qint64(2) << 30, qint64(16) << 20);

// The same 1,000 runs and one more, whose metrics file of 2 GB is damaged. The file is written
// in pieces: a text of that size is never held in memory.
QString damagedOutputRoot(Damage damage)
{
    static QTemporaryDir roots[2];
    QTemporaryDir &dir = roots[int(damage)];
    if (QFileInfo::exists(dir.filePath(u"damaged/metrics.json"_s)))
        return dir.path();
    writeRuns(dir, runCount);
    writeRun(dir.filePath(u"damaged"_s), {});
    QFile file(dir.filePath(u"damaged/metrics.json"_s));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray piece = TrainingMetricIO::encode(samples(20000));
    // The elements of one piece, to be joined with those of the next.
    const QByteArray elements = piece.mid(2, piece.lastIndexOf('}') - 1);
    file.write("[\n");
    while (file.size() + elements.size() + 4 < kDamagedSize) {
        if (file.size() > 2)
            file.write(",\n");
        file.write(elements);
    }
    if (damage == Damage::truncated) {
        file.write(",\n" + elements.left(elements.size() / 2));
    } else {
        file.write("\n]\n");
        file.seek(file.size() / 2);
        file.write(QByteArray(1 << 20, '\0'));
    }
    return dir.path();
}

// The processor time of every thread of this process, in ms: what the listing costs whatever
// else the machine runs.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void discover1000Runs(benchmark::State &state)
{
    const QString root = outputRoot().path();
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        const auto runs = RunArchive::discoverPersistedRuns(root);
        if (runs.size() != runCount || runs.front().summary.sampleCount != 2000)
            state.SkipWithError("fixture not read back");
        benchmark::DoNotOptimize(runs);
    }
    state.counters["cpuMsAllThreads"] = (processCpuMs() - cpuBefore)
                                        / double(std::max<qint64>(state.iterations(), 1));
}
BENCHMARK(discover1000Runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Apply([](benchmark::internal::Benchmark *benchmark) {
            if (!ShortMode::on())
                benchmark->MinTime(3);
        });

void discoverBesideDamagedFile(benchmark::State &state)
{
    const QString root = damagedOutputRoot(Damage(state.range(0)));
    for (auto _ : state) {
        const auto runs = RunArchive::discoverPersistedRuns(root);
        const bool damagedEmpty = std::any_of(runs.cbegin(), runs.cend(), [](const auto &run) {
            return run.id == u"damaged" && run.summary.sampleCount == 0;
        });
        if (runs.size() != runCount + 1 || !damagedEmpty)
            state.SkipWithError("fixture not read back");
        benchmark::DoNotOptimize(runs);
    }
    // The listing's memory beside that of the same listing without the damaged run.
    state.counters["peakMB"] = PeakMemory::ofChild(root.toLocal8Bit());
    state.counters["withoutItPeakMB"] = PeakMemory::ofChild(outputRoot().path().toLocal8Bit());
}
BENCHMARK(discoverBesideDamagedFile)
        ->ArgName("zeroedMiddle")
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(ShortMode::pick(2, 1));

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

// The resident memory that the finished listing keeps (keptMB: after the listing, while it is
// held) and the peak while it is made (peakMB), each over the program's size before, in a fresh
// run of this program.
void listingMemory(benchmark::State &state)
{
    const QByteArray root = outputRoot().path().toLocal8Bit();
    for (auto _ : state)
        benchmark::DoNotOptimize(root);
    state.counters["keptMB"] = keptMemoryOfChild(root);
    state.counters["peakMB"] = PeakMemory::ofChild(root);
}
BENCHMARK(listingMemory)->Iterations(1);

// Reading one run's samples, as its detail sheet does when it opens.
void loadOneRunsSamples(benchmark::State &state)
{
    const QString run = outputRoot().path() + u"/run-0"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunArchive::samples(run));
}
BENCHMARK(loadOneRunsSamples)->Unit(benchmark::kMillisecond);

void loadOneRun(benchmark::State &state)
{
    const QString run = outputRoot().path() + u"/run-0"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunArchive::run(run));
}
BENCHMARK(loadOneRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], kKeptOption) == 0) {
        const double before = PeakMemory::statusMB("VmRSS:");
        const auto runs = RunArchive::discoverPersistedRuns(QString::fromLocal8Bit(argv[2]));
        std::printf("%f\n", PeakMemory::statusMB("VmRSS:") - before);
        return runs.isEmpty() ? 1 : 0;
    }
    return PeakMemory::main(argc, argv, [](const QByteArray &root) {
        benchmark::DoNotOptimize(RunArchive::discoverPersistedRuns(QString::fromLocal8Bit(root)));
    });
}
