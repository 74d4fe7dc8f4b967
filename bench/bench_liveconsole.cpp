// A trainer can print thousands of lines a second; the console and the live metrics screen must
// keep up without freezing the window. This feeds 100,000 output lines through a runner, in
// pipe-sized chunks, one chunk per turn of the event loop, into a shown run console and a shown
// live metrics screen (offscreen), and reports the lines per second and the longest gap between
// two ticks of a 1 ms heartbeat timer while feeding: the longest the window could not react.
#include "guibench.h"
#include "jobs/pythonjobrunner.h"
#include "livemetrics/livemetricsview.h"
#include "monitoring/liverunpanel.h"
#include "monitoring/runconsole.h"
#include "shortmode.h"
#include "store/runview.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace tessarine;

namespace {

const int Lines = ShortMode::pick(100000, 10000);
constexpr qsizetype ChunkBytes = 64 * 1024; // what one read of a full pipe gives

// Per step: a coloured log line, a report line, and every tenth step a validation line.
QList<QByteArray> generatedChunks()
{
    QByteArray log;
    int lines = 0;
    for (int step = 1; lines < Lines; ++step) {
        const QByteArray s = QByteArray::number(step);
        log += "\x1b[32m[INFO]\x1b[0m step " + s + " processed batch of 4 sequences\n";
        log += "Iter " + s
               + ": Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, Tokens/sec 123.4, "
                 "Trained Tokens "
               + QByteArray::number(step * 512) + ", Peak mem 12.345 GB\n";
        lines += 2;
        if (step % 10 == 0 && lines < Lines) {
            log += "Iter " + s + ": Val loss 1.876, Val took 3.2s\n";
            ++lines;
        }
    }
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < log.size(); at += ChunkBytes)
        chunks.append(log.mid(at, ChunkBytes));
    return chunks;
}

void BM_LiveConsoleAndMetrics(benchmark::State &state)
{
    const QList<QByteArray> chunks = generatedChunks();
    for (auto _ : state) {
        PythonJobRunner runner;
        RunView view(runner);
        LiveRunPanel panel(&view);
        panel.resize(760, 600);
        panel.show();
        LiveMetricsView metrics(view);
        metrics.resize(1100, 900);
        metrics.show();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestStall = 0;
        QTimer heartbeat;
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestStall = std::max(longestStall, now - lastTick);
            lastTick = now;
        });

        qsizetype next = 0;
        qint64 longestChunk = 0;
        QTimer feeder;
        feeder.setInterval(0);
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            const qint64 before = clock.nsecsElapsed();
            runner.consumeOutput(chunks.at(next++));
            longestChunk = std::max(longestChunk, clock.nsecsElapsed() - before);
            if (next == chunks.size()) {
                runner.finishOutput();
                feeder.stop();
            }
        });

        clock.start();
        heartbeat.start();
        feeder.start();
        while (feeder.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Everything fed is on screen once both have caught up.
        while (panel.console()->isBehind() || !metrics.isCaughtUp())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        heartbeat.stop();

        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = double(Lines) / seconds;
        state.counters["longest_stall_ms"] = double(longestStall) / 1e6;
        // The runner's own share of the longest stall: one chunk through its output path.
        state.counters["longest_chunk_ms"] = double(longestChunk) / 1e6;
        state.counters["samples"] = double(runner.metrics().size());
        state.counters["console_lines"] = double(panel.console()->shownLineCount());
    }
}
BENCHMARK(BM_LiveConsoleAndMetrics)
        ->UseManualTime()
        ->Iterations(ShortMode::pick(3, 1))
        ->Unit(benchmark::kMillisecond);

} // namespace

TESSARINE_GUI_BENCHMARK_MAIN()
