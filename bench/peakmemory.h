#pragma once

#include "shortmode.h"

#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

// The memory that one piece of work takes, measured in a fresh run of the benchmark program:
// what the benchmarks before it left in this process (freed memory that the allocator keeps,
// buffers kept per thread) would hide it here.
//
// The program's main() is PeakMemory::main() with the one piece of work it measures; a benchmark
// calls ofChild() with the argument of the work.
namespace PeakMemory {

constexpr char kOption[] = "--peak-memory-of";

// A "kB" line of /proc/self/status, in MB.
inline double statusMB(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toDouble()
                   / 1024;
    }
    return 0;
}

// The number that a fresh run of this program prints when given `arguments`; a negative value
// when that run failed.
inline double printedByChild(const QByteArray &arguments)
{
    const QByteArray command = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit()
                               + ' ' + arguments;
    FILE *child = ::popen(command.constData(), "r");
    if (!child)
        return -1;
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, child) != nullptr;
    if (::pclose(child) != 0 || !read)
        return -1;
    return QByteArray(line).trimmed().toDouble();
}

// The benchmark of the resident memory (MB) that a fresh run of this program, given `option`,
// prints: the counter `counter`.
inline void residentOfChild(benchmark::State &state, const char *option, const char *counter)
{
    double megabytes = -1;
    for (auto _ : state) {
        megabytes = printedByChild(option);
        if (megabytes < 0)
            state.SkipWithError("the measuring run failed");
    }
    state.counters[counter] = megabytes;
}

// What the run that residentOfChild() starts prints, once it has built what it measures.
inline void printResident()
{
    std::printf("%f\n", statusMB("VmRSS:"));
}

// The growth of the resident memory's peak over its size at the start (MB) of a run of this
// program that does the work on `argument`; a negative value when that run failed.
inline double ofChild(const QByteArray &argument)
{
    return printedByChild(QByteArray(kOption) + " '" + argument + "'");
}

// Runs the benchmarks, or, in a run of ofChild(), does `work` on the argument and prints the
// growth.
inline int main(int argc, char **argv, const std::function<void(const QByteArray &)> &work)
{
    if (argc == 3 && qstrcmp(argv[1], kOption) == 0) {
        const double before = statusMB("VmRSS:");
        work(argv[2]);
        std::printf("%f\n", statusMB("VmHWM:") - before);
        return 0;
    }
    ShortMode::initialize(&argc, argv);
    return ShortMode::run();
}

} // namespace PeakMemory
