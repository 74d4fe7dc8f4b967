// The run history screen over 1,000 runs of 2,000 samples each: the first cards must be on
// screen within 100 ms of the listing arriving, and scrolling the whole grid from top to bottom
// must never hold the event loop for more than 30 ms (cards are painted, only those in view).
// The process, its listing held and the screen shown, should stay well under 300 MB resident.
#include "peakmemory.h"
#include "returninguser.h"
#include "shortmode.h"

#include "controls/theme.h"
#include "model/trainingmetricio.h"
#include "runs/runcardview.h"
#include "runs/runsview.h"
#include "store/appstore.h"
#include "store/jobs.h"
#include "store/preferences.h"
#include "store/runhistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QByteArray metricsOf(qsizetype count)
{
    QList<TrainingMetric> samples;
    for (qsizetype i = 0; i < count; ++i) {
        MetricValues values{{u"loss"_s, 2.0 / double(i + 1) + 0.01 * double(i % 7)},
                            {u"learning_rate"_s, 1e-5},
                            {u"peak_mem"_s, 12.5},
                            {u"it_per_sec"_s, 1.7},
                            {u"tokens_per_sec"_s, 830.2},
                            {u"trained_tokens"_s, 4096.0 * double(i)}};
        if (i % 20 == 0)
            values.insert(u"val_loss"_s, 2.2 / double(i + 1));
        samples.append(TrainingMetric((i + 1) * 10, values,
                                      u"Iter 10: Train loss 1.234, Learning Rate 1.000e-05, "
                                      "It/sec 1.700, Tokens/sec 830.200, Trained Tokens 40960, "
                                      "Peak mem 12.500 GB"_s));
    }
    return TrainingMetricIO::encode(samples);
}

const int runCount = ShortMode::pick(1000, 20);

// A home whose output folder holds 1,000 training runs with a checkpoint each.
const ReturningUser &machine()
{
    static const ReturningUser instance(runCount, metricsOf(2000), true);
    return instance;
}

// Notes paints of the watched widget.
class Paints : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// A store with the listing done and the screen shown on it, 1180 x 760.
struct Screen
{
    std::unique_ptr<AppStore> store;
    std::unique_ptr<RunsView> view;

    Screen()
    {
        store = std::make_unique<AppStore>(machine().dependencies());
        store->preferences()->setOutputRoot(machine().outputRoot());
        view = std::make_unique<RunsView>(
                RunsView::Parts{*store->runHistory(), *store->jobs(), *store->preferences()});
        view->resize(1180, 760);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qFatal("the screen was not shown");
    }

    bool waitForListing()
    {
        return QTest::qWaitFor(
                [&] {
                    return !store->runHistory()->isRefreshingPersistedRuns()
                           && store->runHistory()->persistedRuns().size() == runCount;
                },
                120000);
    }
};

// From the listing's arrival (its change signal) to the grid's first painted cards.
void firstCards(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Screen screen;
        // The start-up listing, then the one timed: the grid starts empty each time.
        screen.waitForListing();
        screen.store->preferences()->setOutputRoot(machine().outputRoot() + u"-none"_s);
        screen.store->runHistory()->refreshPersistedRuns();
        if (!QTest::qWaitFor([&] { return screen.store->runHistory()->persistedRuns().isEmpty(); }))
            state.SkipWithError("the empty listing did not arrive");
        screen.store->preferences()->setOutputRoot(machine().outputRoot());
        Paints paints;
        RunCardView *grid = screen.view->grid();
        grid->viewport()->installEventFilter(&paints);
        QElapsedTimer clock;
        QObject::connect(screen.store->runHistory(), &RunHistory::persistedRunsChanged,
                         screen.view.get(), [&] { clock.start(); });
        screen.store->runHistory()->refreshPersistedRuns();
        state.ResumeTiming();
        while (!clock.isValid() || paints.count == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        grid->viewport()->removeEventFilter(&paints);
    }
}
BENCHMARK(firstCards)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(3, 1));

// The main thread's own processor time, which other processes on a busy machine do not inflate.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Scrolls the screen from top to bottom a wheel step (120 px) at a time, each step painted
// before the next, as the scroll area paints it (the strip that scrolls into view): the longest
// and the mean step, in wall time and in the main thread's processor time.
void scrollWholeGrid(benchmark::State &state)
{
    Screen screen;
    screen.waitForListing();
    auto *scroll = screen.view->findChild<QScrollArea *>(u"runs.scroll"_s);
    QScrollBar *bar = scroll->verticalScrollBar();
    QApplication::processEvents();
    double worst = 0;
    double total = 0;
    double worstCpu = 0;
    double totalCpu = 0;
    int steps = 0;
    for (auto _ : state) {
        bar->setValue(0);
        QApplication::processEvents();
        for (int value = 0; value <= bar->maximum(); value += 120) {
            QElapsedTimer clock;
            clock.start();
            const double cpu = threadCpuMs();
            bar->setValue(value);
            QApplication::processEvents();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            const double cpuMs = threadCpuMs() - cpu;
            worst = std::max(worst, ms);
            total += ms;
            worstCpu = std::max(worstCpu, cpuMs);
            totalCpu += cpuMs;
            ++steps;
        }
    }
    state.counters["steps"] = steps;
    state.counters["worstMs"] = worst;
    state.counters["meanMs"] = steps ? total / steps : 0;
    state.counters["worstCpuMs"] = worstCpu;
    state.counters["meanCpuMs"] = steps ? totalCpu / steps : 0;
}
BENCHMARK(scrollWholeGrid)->Unit(benchmark::kMillisecond)->Iterations(ShortMode::pick(2, 1));

constexpr char residentOption[] = "--resident-of-screen";

// The resident memory of a fresh process once the screen shows the whole listing, scrolled
// through once.
void residentMemory(benchmark::State &state)
{
    PeakMemory::residentOfChild(state, residentOption, "residentMB");
}
BENCHMARK(residentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int residentOfScreen()
{
    Screen screen;
    if (!screen.waitForListing())
        return 1;
    QScrollBar *bar = screen.view->findChild<QScrollArea *>(u"runs.scroll"_s)->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += 760) {
        bar->setValue(value);
        QApplication::processEvents();
    }
    QTest::qWait(500);
    PeakMemory::printResident();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Theme::apply(application);
    if (argc == 2 && qstrcmp(argv[1], residentOption) == 0)
        return residentOfScreen();
    machine();
    ShortMode::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return ShortMode::run();
}
