// A trainer's output end to end: a real child process prints report lines through the real
// runner (its process, decoding, parsing, merging, console, progress and metrics.json writes),
// against the same child writing to the null device and to a reader that only drains the pipe.
// A slow reader slows the training itself, since the pipe holds 64 KiB.
//
// Counters: slowdown (the child's own time through the runner over its time into the null
// device), reader_slowdown (the same through a plain reader, a measure of what the machine
// gives), cpu_us_per_line (CPU of this process, every thread, from the start to the job's
// completion, over the lines; user_ and system_us_per_line split it, and page_faults_per_line
// counts the fresh pages it touched, which some virtual machines charge tens of microseconds
// each to the kernel's share), bytes_per_sample (growth of the heap after the job over its
// samples),
// store_bytes_per_sample (the sample list's own count), max_stall_ms (the longest the main
// thread went without running a timer meant to fire every 5 ms).
//
// TESSARINE_JOBSTREAM_LINES sets the number of lines (2,000,000 by default); a smaller number
// suits a run under valgrind, where TESSARINE_JOBSTREAM_RUNNER_ONLY=1 leaves out the two
// reference runs, so that two runs of different lengths give the instructions a line costs.
#include "shortmode.h"

#include "jobs/pythonjobrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Per step a report line and its marker line, which merge into one sample, and a validation
// line every tenth step, which merges too: 2.1 lines a sample. Lines are written `perWrite` at a
// time, each write whole; the child times itself from its first line to its last write.
constexpr char kChildScript[] = R"(
import os, sys, time
total, per_write, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
pending = []
def emit(line):
    pending.append(line)
    if len(pending) >= per_write:
        flush()
def flush():
    data = "".join(pending).encode()
    pending.clear()
    while data:
        data = data[os.write(1, data):]
start = time.perf_counter()
lines = 0
step = 0
while lines < total:
    step += 1
    loss = 2.0 / step + 1.0
    emit(f"Iter {step}: Train loss {loss:.3f}, Learning Rate 1.000e-05, It/sec 0.456, "
         f"Tokens/sec 123.4, Trained Tokens {step * 512}, Peak mem 12.345 GB\n")
    emit(f'@@tessarine_metric {{"event": "train", "iteration": {step}, "train_loss": '
         f'{loss:.4f}, "learning_rate": 1e-05, "tokens_per_second": 123.4, "peak_memory": 12.3}}\n')
    lines += 2
    if step % 10 == 0 and lines < total:
        emit(f"Iter {step}: Val loss {loss + 0.1:.3f}, Val took 3.2s\n")
        lines += 1
flush()
with open(out, "w") as f:
    f.write(repr(time.perf_counter() - start))
)";

qint64 lineCount()
{
    bool ok = false;
    const qint64 lines = qEnvironmentVariable("TESSARINE_JOBSTREAM_LINES").toLongLong(&ok);
    return ok && lines > 0 ? lines : ShortMode::pick<qint64>(2000000, 20000);
}

// The interpreter itself, not a shim script in front of it that would count against the child.
QString pythonExecutable()
{
    static const QString path = [] {
        QProcess probe;
        probe.start(u"python3"_s, {u"-c"_s, u"import sys; print(sys.executable)"_s});
        probe.waitForFinished(30000);
        return QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
    }();
    return path;
}

QStringList childArguments(qint64 lines, qint64 perWrite, const QString &timeFile)
{
    return {u"-c"_s, QString::fromUtf8(kChildScript), QString::number(lines),
            QString::number(perWrite), timeFile};
}

double childSeconds(const QString &timeFile)
{
    QFile file(timeFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().trimmed().toDouble();
}

struct CpuUse
{
    double user = 0;   // seconds
    double system = 0; // seconds
    double pageFaults = 0;
};

CpuUse cpuUse()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return {double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
            double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6,
            double(usage.ru_minflt + usage.ru_majflt)};
}

double heapBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The sample list's own count of its bytes, where it keeps one.
template<typename List>
qsizetype storeBytesOf(const List &list)
{
    if constexpr (requires { list.memoryUse(); })
        return list.memoryUse();
    else
        return 0;
}

// The child into the null device, or drained by a reader that does nothing with the bytes.
double referenceRun(qint64 lines, qint64 perWrite, const QString &timeFile, bool drained)
{
    QProcess child;
    if (drained) {
        QObject::connect(&child, &QProcess::readyReadStandardOutput,
                         [&child] { child.readAllStandardOutput(); });
    } else {
        child.setStandardOutputFile(QProcess::nullDevice());
    }
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    child.start(pythonExecutable(), childArguments(lines, perWrite, timeFile));
    if (!child.waitForStarted())
        return -1;
    loop.exec();
    return childSeconds(timeFile);
}

// The longest time the main thread went without running a timer that should fire every 5 ms.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void jobStream(benchmark::State &state)
{
    const qint64 lines = lineCount();
    const qint64 perWrite = state.range(0);
    if (pythonExecutable().isEmpty()) {
        state.SkipWithError("no python3");
        return;
    }
    QTemporaryDir dir;
    const QString timeFile = dir.filePath(u"child-seconds"_s);
    for (auto _ : state) {
        const bool runnerOnly = qEnvironmentVariableIntValue("TESSARINE_JOBSTREAM_RUNNER_ONLY")
                                != 0;
        const double alone = runnerOnly ? 1 : referenceRun(lines, perWrite, timeFile, false);
        const double drained = runnerOnly ? 1 : referenceRun(lines, perWrite, timeFile, true);

        QFile::remove(timeFile);
        const QString runFolder = dir.filePath(u"run"_s);
        QDir(runFolder).removeRecursively();
        const double heapBefore = heapBytes();
        const CpuUse cpuBefore = cpuUse();
        CpuUse cpuAfter;
        double heapAfter = 0;
        qsizetype samples = 0;
        qsizetype storeBytes = 0;
        qint64 stall = 0;
        {
            PythonJobRunner runner;
            JobLaunch description;
            description.program = pythonExecutable();
            description.arguments = childArguments(lines, perWrite, timeFile);
            description.workingDirectory = dir.path();
            description.environment = QProcessEnvironment::systemEnvironment();
            description.runFolder = runFolder;
            description.foldersToMake = {runFolder};
            description.progress = {lines / 2, u"Training"_s, 0};
            // A token, as most users have one: looking for it in the output is part of the path.
            description.secrets = {u"hf_aTokenTheLogNeverHolds0123456789"_s};
            StallMeter meter;
            QEventLoop loop;
            bool completed = false;
            const auto started = runner.start(description, [&](const ProcessOutcome &) {
                completed = true;
                loop.quit();
            });
            if (!started) {
                state.SkipWithError("the job did not start");
                return;
            }
            if (!completed)
                loop.exec();
            stall = meter.longestMs();
            cpuAfter = cpuUse();
            samples = runner.metrics().size();
            storeBytes = storeBytesOf(runner.metrics());
            ::malloc_trim(0);
            heapAfter = heapBytes();
        }
        const double through = childSeconds(timeFile);
        state.SetIterationTime(through);
        state.counters["child_null_s"] = alone;
        state.counters["child_runner_s"] = through;
        state.counters["slowdown"] = through / alone;
        state.counters["reader_slowdown"] = drained / alone;
        const double perLine = 1e6 / double(lines);
        const double user = cpuAfter.user - cpuBefore.user;
        const double system = cpuAfter.system - cpuBefore.system;
        state.counters["cpu_us_per_line"] = (user + system) * perLine;
        state.counters["user_us_per_line"] = user * perLine;
        state.counters["system_us_per_line"] = system * perLine;
        state.counters["page_faults_per_line"] = (cpuAfter.pageFaults - cpuBefore.pageFaults)
                                                 / double(lines);
        state.counters["samples"] = double(samples);
        state.counters["bytes_per_sample"] = (heapAfter - heapBefore) / double(samples);
        state.counters["store_bytes_per_sample"] = double(storeBytes) / double(samples);
        state.counters["max_stall_ms"] = double(stall);
        state.counters["metrics_json_MB"]
                = double(QFileInfo(QDir(runFolder).filePath(u"metrics.json"_s)).size()) / 1e6;
    }
}

} // namespace

BENCHMARK(jobStream)
        ->ArgName("lines_per_write")
        ->Arg(1000)
        ->Arg(1)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ShortMode::initialize(&argc, argv);
    return ShortMode::run();
}
