#pragma once

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <vector>

// TESSARINE_BENCH_SHORT=1 runs every benchmark once on a small fixture, and a benchmark that
// reports an error fails the program. CI runs every program so, to keep them all building and
// running; their figures mean nothing then.
namespace ShortMode {

inline bool on()
{
    static const bool enabled = qEnvironmentVariableIntValue("TESSARINE_BENCH_SHORT") != 0;
    return enabled;
}

// `full` normally, `brief` in the short mode.
template<typename T>
T pick(T full, T brief)
{
    return on() ? brief : full;
}

// benchmark::Initialize(); in the short mode a minimum time of zero comes first, so that each
// benchmark without an iteration count of its own runs once (a --benchmark_min_time given still
// counts).
inline void initialize(int *argc, char **argv)
{
    if (!on() || *argc < 1) {
        benchmark::Initialize(argc, argv);
        return;
    }
    static char minimumTime[] = "--benchmark_min_time=0";
    std::vector<char *> arguments(argv, argv + *argc);
    arguments.insert(arguments.begin() + 1, minimumTime);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Initialize took the added flag away, so what is left fits where the arguments were.
    for (int i = 0; i < count; ++i)
        argv[i] = arguments[size_t(i)];
    argv[count] = nullptr;
    *argc = count;
}

// The console's report, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter
{
public:
    ErrorCountingReporter()
        : benchmark::ConsoleReporter(OO_None)
    {}

    int errors = 0;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            errors += run.error_occurred ? 1 : 0;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks and shuts the library down; the program's exit status, which in the short
// mode fails when a benchmark reported an error.
inline int run()
{
    int status = 0;
    if (on()) {
        ErrorCountingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        status = reporter.errors == 0 ? 0 : 1;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return status;
}

} // namespace ShortMode
