// Start-up as a returning user sees it: the store is built, the main window made and shown, up to
// its first painted frame, with a few hundred runs in the output folder. The listing of those runs
// goes on off the main thread and must not hold the first frame back: under 300 ms in all. The
// shown window, its runs listed, should stay under 100 MB resident.
#include "peakmemory.h"
#include "returninguser.h"
#include "shortmode.h"

#include "model/trainingmetricio.h"
#include "shell/contentview.h"
#include "shell/tessarineapp.h"
#include "store/runhistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The output folder holds this many training runs of 500 samples each.
const int runCount = ShortMode::pick(300, 20);

QByteArray metricsOf(qsizetype count)
{
    QList<TrainingMetric> samples;
    for (qsizetype i = 0; i < count; ++i)
        samples.append(TrainingMetric((i + 1) * 10,
                                      MetricValues{{u"loss"_s, 2.0 / double(i + 1)},
                                                   {u"learning_rate"_s, 1e-5}},
                                      u"Iter: Train loss"_s));
    return TrainingMetricIO::encode(samples);
}

// Notes the first paint of the window's central widget.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The application built and launched; returns once the window has painted.
std::unique_ptr<TessarineApp> launchToFirstFrame(const ReturningUser &machine)
{
    auto app = std::make_unique<TessarineApp>(machine.dependencies());
    FirstPaint paint;
    app->mainWindow()->resize(1180, 760);
    app->mainWindow()->centralWidget()->installEventFilter(&paint);
    app->launch();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    app->mainWindow()->centralWidget()->removeEventFilter(&paint);
    return app;
}

void firstFrame(benchmark::State &state)
{
    const ReturningUser machine(runCount, metricsOf(500), false);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto app = launchToFirstFrame(machine);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // The listing and the other scans finish before the next launch, off the clock.
        if (!QTest::qWaitFor([&] { return !app->store().runHistory()->isRefreshingPersistedRuns(); },
                             60000))
            state.SkipWithError("The run listing did not finish within a minute.");
        state.counters["runs listed"] = double(app->store().runHistory()->persistedRuns().size());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(firstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(5, 1));

constexpr char residentOption[] = "--resident-of-window";

// The resident memory of a fresh process once its window is shown and its runs are listed.
void residentMemory(benchmark::State &state)
{
    PeakMemory::residentOfChild(state, residentOption, "resident MB");
}
BENCHMARK(residentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int residentOfWindow()
{
    const ReturningUser machine(runCount, metricsOf(500), false);
    auto app = launchToFirstFrame(machine);
    if (!QTest::qWaitFor([&] { return !app->store().runHistory()->isRefreshingPersistedRuns(); },
                         60000))
        std::fprintf(stderr, "The run listing did not finish within a minute.\n");
    QTest::qWait(1500);
    PeakMemory::printResident();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], residentOption) == 0)
        return residentOfWindow();
    ShortMode::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return ShortMode::run();
}
