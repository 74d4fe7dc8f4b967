#pragma once

#include "shortmode.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// main() for benchmarks of widgets: one QApplication on the offscreen platform (unless another
// is asked for), then every registered benchmark.
#define TESSARINE_GUI_BENCHMARK_MAIN() \
    int main(int argc, char **argv) \
    { \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) \
            qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication application(argc, argv); \
        ShortMode::initialize(&argc, argv); \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) \
            return 1; \
        return ShortMode::run(); \
    }
