// The run history lists every run folder under the output folder, reading each training spec and
// each metrics file. Users keep hundreds of runs with thousands of samples each; the listing runs
// off the main thread and should take well under a second for 1,000 runs of 2,000 samples, and
// keep well under 300 MB once done (a summary per run, not its samples).
//
// A run of ten million steps leaves a metrics file of 2.4 GB. Beside 1,000 normal runs, one such
// file, valid or damaged (cut short, zeroed in the middle, or damaged inside its last sample and
// closed as if whole), must be listed in one pass: the listing's peak memory under 100 MB, its
// wall time within 1.5 times that of reading the file's bytes once ("cat file > /dev/null",
// measured beside it; the time the big file adds to the listing of the other runs, which are
// listed alone beside it too), and a quit during the listing must end the process within 200 ms. Before
// the listing read summaries in one pass, the whole-looking damaged file of 2.4 GB took 35.5 s
// and 4.73 GB, and a quit during it 7 s. The big file is a few hundred MB here; set
// TESSARINE_BENCH_BIG_FILE_MB=2400 for the full size (with the disk space for four of them).
//
// Two more files are held to the same bars: a valid one of 298 MB on one line (as another writer
// lays it out), and one with 512 MiB of zero bytes inside (as a crash can leave a file whose size
// was written before its data). The listing once held the whole line: 588 MB to list the first
// and 1.05 GB to read its series, 547 MB to list the second, and a quit during it ended the
// process 1.4-5.3 s later.
//
// How the listing scales with cores: run discover1000Runs under "taskset -c 0", "-c 0-1",
// "-c 0-3" and "-c 0-7"; the listing uses the cores the process may run on.
#include "peakmemory.h"
#include "runfolder.h"
#include "shortmode.h"

#include "model/numbertext.h"
#include "model/runmetricseries.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "services/jobcompletionnotifier.h"
#include "services/runarchive.h"
#include "store/appstore.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/runhistory.h"
#include "store/storekeys.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr char kKeptOption[] = "--kept-memory-of";
constexpr char kQuitOption[] = "--quit-during-listing-of";
// The argument of a peak-memory run that reads one run's series instead of listing a folder.
constexpr char kSeriesPrefix[] = "series:";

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

// How the large metrics file is made: valid, cut short (as a crash during a write in place
// leaves it), with a block of zero bytes in the middle (as a crash can leave a file whose size was
// written before its data) while it still ends with its bracket, or damaged inside its last
// sample and closed as if whole; valid on one line (298 MB); with 512 MiB of zero bytes between
// its samples.
enum class BigFile { truncated, zeroedMiddle, damagedLastSample, valid, oneLine, zeroRun };

bool isValid(BigFile kind)
{
    return kind == BigFile::valid || kind == BigFile::oneLine;
}

const char *nameOf(BigFile kind)
{
    switch (kind) {
    case BigFile::truncated:
        return "truncated";
    case BigFile::zeroedMiddle:
        return "zeroedMiddle";
    case BigFile::damagedLastSample:
        return "damagedLastSample";
    case BigFile::valid:
        return "valid";
    case BigFile::oneLine:
        return "oneLine";
    case BigFile::zeroRun:
        return "zeroRun";
    }
    return "";
}

qint64 bigFileSize(BigFile kind)
{
    const qint64 megabytes = qEnvironmentVariableIntValue("TESSARINE_BENCH_BIG_FILE_MB");
    if (megabytes > 0)
        return megabytes << 20;
    return qint64(kind == BigFile::oneLine ? ShortMode::pick(298, 16) : ShortMode::pick(400, 16))
           << 20;
}

// The writer's text without its line breaks and the indentation after them (no string holds a
// line break): the same samples on one line.
QByteArray onOneLine(const QByteArray &text)
{
    QByteArray line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return line;
}

// The same 1,000 runs (their files linked, not copied) and one more, whose metrics file is big.
// The file is written in pieces: a text of that size is never held in memory.
QString bigFileRoot(BigFile kind)
{
    static QTemporaryDir roots[6];
    QTemporaryDir &dir = roots[int(kind)];
    if (QFileInfo::exists(dir.filePath(u"big/metrics.json"_s)))
        return dir.path();
    const QDir normal(outputRoot().path());
    for (const QString &run : normal.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir().mkpath(dir.filePath(run + u"/adapters"_s));
        for (const QString &file : {u"/run_spec.json"_s, u"/metrics.json"_s}) {
            ::link(QFile::encodeName(normal.filePath(run) + file).constData(),
                   QFile::encodeName(dir.filePath(run) + file).constData());
        }
    }
    writeRun(dir.filePath(u"big"_s), {});
    QFile file(dir.filePath(u"big/metrics.json"_s));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray text = TrainingMetricIO::encode(samples(20000));
    const QByteArray piece = kind == BigFile::oneLine ? onOneLine(text) : text;
    // The elements of one piece, to be joined with those of the next.
    const QByteArray elements = kind == BigFile::oneLine ? piece.mid(1, piece.lastIndexOf('}'))
                                                         : piece.mid(2, piece.lastIndexOf('}') - 1);
    const QByteArray comma = kind == BigFile::oneLine ? "," : ",\n";
    const qint64 size = bigFileSize(kind) / (kind == BigFile::zeroRun ? 2 : 1);
    file.write(kind == BigFile::oneLine ? "[" : "[\n");
    while (file.size() + elements.size() + 4 < size) {
        if (file.size() > 2)
            file.write(comma);
        file.write(elements);
    }
    switch (kind) {
    case BigFile::truncated:
        file.write(",\n" + elements.left(elements.size() / 2));
        break;
    case BigFile::zeroedMiddle:
        file.write("\n]\n");
        file.seek(file.size() / 2);
        file.write(QByteArray(1 << 20, '\0'));
        break;
    case BigFile::damagedLastSample: {
        // A number of the last sample broken, the bracket after it.
        QByteArray last = elements.right(400);
        last.replace(last.lastIndexOf(".2"), 2, ".?");
        file.write(",\n" + elements.left(elements.size() - 400) + last + "\n]\n");
        break;
    }
    case BigFile::valid:
        file.write("\n]\n");
        break;
    case BigFile::oneLine:
        file.write("]");
        break;
    case BigFile::zeroRun:
        // The zero bytes as a hole in the file: they take no room on the disk.
        file.write(",\n");
        file.resize(file.size() + (qint64(ShortMode::pick(512, 16)) << 20));
        file.seek(file.size());
        file.write(elements + "\n]\n");
        break;
    }
    return dir.path();
}

// Wall-clock milliseconds of `cat file > /dev/null`.
double catMs(const QString &path)
{
    const QByteArray command = "cat '" + QFile::encodeName(path) + "' > /dev/null";
    QElapsedTimer clock;
    clock.start();
    if (std::system(command.constData()) != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The store of a returning user whose output folder is `root`: it lists the folder at start-up.
AppStoreDependencies storeOver(const QString &root, const QString &home)
{
    auto settings = std::make_shared<MemorySettingsStore>();
    settings->setBool(DefaultsKey::onboardingCompleted, true);
    settings->setString(DefaultsKey::outputRoot, root);
    AppStoreDependencies result;
    result.settings = settings;
    result.secrets = new MemorySecretStore;
    result.notifier = new JobCompletionNotifier(QDBusConnection(QStringLiteral("no-bus")));
    result.machine.home = home;
    result.machine.loginShell = QStringLiteral("/bin/sh");
    result.machine.clock = [] { return QDateTime::currentDateTime(); };
    result.projectRoot = QStringLiteral(TESSARINE_SOURCE_DIR);
    result.pythonHost.home = home;
    result.pythonHost.environment = QProcessEnvironment::systemEnvironment();
    result.pythonHost.loginShell = QStringLiteral("/bin/sh");
    result.hfCacheRoot = home + QStringLiteral("/hfcache");
    return result;
}

// The run of this program that a quit benchmark starts: the application's store lists `root`
// from start-up; `delayMs` later, the listing still under way, the application quits as Ctrl+Q
// has it quit. Prints the monotonic time of the quit and whether the listing was under way;
// the process's end is timed by its parent.
int quitDuringListing(int argc, char **argv)
{
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir home;
    const int delayMs = QByteArray(argv[3]).toInt();
    auto store = std::make_unique<AppStore>(storeOver(QString::fromLocal8Bit(argv[2]), home.path()));
    qint64 quitAt = 0;
    QTimer::singleShot(delayMs, application.get(), [&store, &quitAt] {
        quitAt = monotonicNs();
        std::printf("%lld %d\n", qlonglong(quitAt),
                    int(store->runHistory()->isRefreshingPersistedRuns()));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    const qint64 loopEnded = monotonicNs();
    store.reset();
    const qint64 storeGone = monotonicNs();
    application.reset();
    const qint64 applicationGone = monotonicNs();
    if (qEnvironmentVariableIsSet("TESSARINE_BENCH_QUIT_STEPS"))
        std::fprintf(stderr, "loop %.1f ms, store %.1f ms, application %.1f ms\n",
                     double(loopEnded - quitAt) / 1e6, double(storeGone - loopEnded) / 1e6,
                     double(applicationGone - storeGone) / 1e6);
    return 0;
}

// A listing of 1,000 runs beside the big file, timed beside reading the big file's bytes once.
void discoverBesideBigFile(benchmark::State &state)
{
    const auto kind = BigFile(state.range(0));
    const QString root = bigFileRoot(kind);
    const QString big = root + u"/big/metrics.json"_s;
    catMs(big); // the file in the cache, as the listing finds it after the first
    double listingMs = 0;
    double readingMs = 0;
    double withoutItMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto runs = RunArchive::discoverPersistedRuns(root);
        listingMs += double(clock.nsecsElapsed()) / 1e6;
        const bool bigAsExpected = std::any_of(runs.cbegin(), runs.cend(), [&](const auto &run) {
            return run.id == u"big" && run.summary.unreadable == !isValid(kind)
                   && !isValid(kind) == (run.summary.sampleCount == 0);
        });
        if (runs.size() != runCount + 1 || !bigAsExpected) {
            state.SkipWithError("fixture not read back");
            break;
        }
        benchmark::DoNotOptimize(runs);
        state.PauseTiming();
        readingMs += catMs(big);
        // The same 1,000 runs without the big one: what the listing takes anyway.
        clock.start();
        benchmark::DoNotOptimize(RunArchive::discoverPersistedRuns(outputRoot().path()));
        withoutItMs += double(clock.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    const double iterations = double(std::max<qint64>(state.iterations(), 1));
    state.counters["fileMB"] = double(QFileInfo(big).size()) / double(1 << 20);
    state.counters["listingMs"] = listingMs / iterations;
    state.counters["withoutItMs"] = withoutItMs / iterations;
    state.counters["catMs"] = readingMs / iterations;
    // The time the big file adds to the listing, against reading its bytes once: the listing
    // of the other 1,000 runs alone can take longer than cat, and is no part of the aim.
    state.counters["addedXCat"] = std::max(listingMs - withoutItMs, 0.0)
                                  / std::max(readingMs, 1e-3);          // target: at most 1.5
    state.counters["peakMB"] = PeakMemory::ofChild(root.toLocal8Bit()); // target: under 100
    state.counters["withoutItPeakMB"] = PeakMemory::ofChild(outputRoot().path().toLocal8Bit());
    state.SetLabel(nameOf(kind));
}
BENCHMARK(discoverBesideBigFile)
        ->ArgName("file")
        ->DenseRange(0, 5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(ShortMode::pick(2, 1));

// The big valid file's summary alone, on one thread, beside reading its bytes once.
void summaryOfBigFile(benchmark::State &state)
{
    const QString big = bigFileRoot(BigFile::valid) + u"/big/metrics.json"_s;
    catMs(big);
    double readingMs = 0;
    for (auto _ : state) {
        const auto summary = TrainingMetricIO::readSummary(big);
        if (!summary) {
            state.SkipWithError("the big file was not read");
            break;
        }
        benchmark::DoNotOptimize(summary);
        state.PauseTiming();
        readingMs += catMs(big);
        state.ResumeTiming();
    }
    state.counters["catMs"] = readingMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["fileMB"] = double(QFileInfo(big).size()) / double(1 << 20);
}
BENCHMARK(summaryOfBigFile)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(ShortMode::pick(3, 1));

// Ctrl+Q while the application lists 1,000 runs beside the big file: from the quit to the end of
// the process (target: within 200 ms), in a fresh run of this program, quitting once the listing
// has run for half of its usual time.
void quitDuringListing(benchmark::State &state)
{
    const auto kind = BigFile(state.range(0));
    const QByteArray root = bigFileRoot(kind).toLocal8Bit();
    QElapsedTimer clock;
    clock.start();
    RunArchive::discoverPersistedRuns(QString::fromLocal8Bit(root));
    const qint64 delayMs = std::max<qint64>(clock.elapsed() / 2, 1);
    double quitMs = 0;
    int underWay = 0;
    for (auto _ : state) {
        const QByteArray command = QFile::symLinkTarget(u"/proc/self/exe"_s).toLocal8Bit() + ' '
                                   + kQuitOption + " '" + root + "' " + QByteArray::number(delayMs);
        FILE *child = ::popen(command.constData(), "r");
        long long quitAt = 0;
        int listing = 0;
        if (!child || std::fscanf(child, "%lld %d", &quitAt, &listing) != 2) {
            state.SkipWithError("the quitting run failed");
            if (child)
                ::pclose(child);
            break;
        }
        const bool ended = ::pclose(child) == 0;
        quitMs += double(monotonicNs() - quitAt) / 1e6;
        underWay += listing;
        if (!ended)
            state.SkipWithError("the quitting run failed");
    }
    const double iterations = double(std::max<qint64>(state.iterations(), 1));
    state.counters["quitToEndMs"] = quitMs / iterations; // target: within 200
    state.counters["listingUnderWay"] = double(underWay) / iterations;
    state.counters["quitAfterMs"] = double(delayMs);
    state.SetLabel(nameOf(kind));
}
BENCHMARK(quitDuringListing)
        ->ArgName("file")
        ->Arg(int(BigFile::damagedLastSample))
        ->Arg(int(BigFile::valid))
        ->Arg(int(BigFile::oneLine))
        ->Arg(int(BigFile::zeroRun))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(ShortMode::pick(3, 1));

// The detail sheet's read of the big valid file: its series, in the background, beside the
// file's size (target: memory within about that).
void seriesOfBigFile(benchmark::State &state)
{
    const auto kind = BigFile(state.range(0));
    const QString run = bigFileRoot(kind) + u"/big"_s;
    for (auto _ : state) {
        RunMetricSeries::Builder builder;
        const auto read = TrainingMetricIO::readEach(run + u"/metrics.json"_s,
                                                     [&builder](QList<TrainingMetric> &samples) {
                                                         for (const TrainingMetric &sample :
                                                              std::as_const(samples))
                                                             builder.add(sample);
                                                     });
        if (!read)
            state.SkipWithError("the big file was not read");
        benchmark::DoNotOptimize(builder.take());
    }
    state.counters["fileMB"] = double(QFileInfo(run + u"/metrics.json"_s).size()) / double(1 << 20);
    state.counters["peakMB"] = PeakMemory::ofChild(QByteArray(kSeriesPrefix) + run.toLocal8Bit());
    state.SetLabel(nameOf(kind));
}
BENCHMARK(seriesOfBigFile)
        ->ArgName("file")
        ->Arg(int(BigFile::valid))
        ->Arg(int(BigFile::oneLine))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);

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
    if (argc == 4 && qstrcmp(argv[1], kQuitOption) == 0)
        return quitDuringListing(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kKeptOption) == 0) {
        const double before = PeakMemory::statusMB("VmRSS:");
        const auto runs = RunArchive::discoverPersistedRuns(QString::fromLocal8Bit(argv[2]));
        std::printf("%f\n", PeakMemory::statusMB("VmRSS:") - before);
        return runs.isEmpty() ? 1 : 0;
    }
    return PeakMemory::main(argc, argv, [](const QByteArray &argument) {
        if (argument.startsWith(kSeriesPrefix)) {
            const QString run = QString::fromLocal8Bit(argument.mid(qstrlen(kSeriesPrefix)));
            RunMetricSeries::Builder builder;
            TrainingMetricIO::readEach(run + u"/metrics.json"_s,
                                       [&builder](QList<TrainingMetric> &samples) {
                                           for (const TrainingMetric &sample :
                                                std::as_const(samples))
                                               builder.add(sample);
                                       });
            benchmark::DoNotOptimize(builder.take());
            return;
        }
        benchmark::DoNotOptimize(
                RunArchive::discoverPersistedRuns(QString::fromLocal8Bit(argument)));
    });
}
