// A run can hold hundreds of thousands of samples per metric. The chart keeps no copy of them,
// only each line's thinned form, and draws at most about two points per pixel column, so that a
// full redraw of a million samples stays under 20 ms and a live chart of a million samples takes
// a new sample and repaints in well under a millisecond of geometry.
#include "guibench.h"

#include "controls/chartgeometry.h"
#include "controls/chartmodel.h"
#include "controls/multilinechart.h"
#include "jobs/pythonjobrunner.h"
#include "monitoring/chartfeed.h"
#include "store/runview.h"

#include <QImage>
#include <QRandomGenerator>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// A random walk, step i + 1 for sample i; `shown` of them visible to the chart.
class Walk final : public ChartPoints
{
public:
    explicit Walk(qsizetype count)
    {
        QRandomGenerator random(42);
        m_values.reserve(count);
        double value = 2.0;
        for (qsizetype i = 0; i < count; ++i) {
            value += (random.generateDouble() - 0.5) * 0.01;
            m_values.append(value);
        }
        shown = count;
    }
    qsizetype size() const override { return shown; }
    double value(qsizetype index) const override { return m_values.at(index); }
    qint64 step(qsizetype index) const override { return index + 1; }
    bool hasSteps() const override { return true; }
    qsizetype shown = 0;

private:
    QList<double> m_values;
};

ChartSeries line(std::shared_ptr<const ChartPoints> points)
{
    return ChartSeries{u"loss"_s, u"Train loss"_s, QColor(255, 159, 10), std::move(points)};
}

// Geometry (ranges, domain, thinned form) and painting of a 1,000,000-point chart held in lists
// (a finished run), from scratch.
void millionPointsIntoImage(benchmark::State &state)
{
    const Walk walk(1'000'000);
    QList<double> values;
    QList<qint64> steps;
    for (qsizetype i = 0; i < walk.size(); ++i) {
        values.append(walk.value(i));
        steps.append(walk.step(i));
    }
    const QList<ChartSeries> series{
            ChartSeries{u"loss"_s, u"Train loss"_s, QColor(255, 159, 10), values, false, steps}};
    MultiLineChart chart;
    chart.resize(1000, 300);
    QImage image(1000, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A chart given the same source again keeps what it took in: start from nothing.
        chart.setSeries({});
        chart.setSeries(series);
        image.fill(Qt::black);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(millionPointsIntoImage)->Unit(benchmark::kMillisecond);

// One live sample at the end of a 100,000-point chart held in a list, then a repaint.
void appendToHundredThousand(benchmark::State &state)
{
    const Walk walk(100'000);
    ChartSeries series{u"loss"_s, u"Train loss"_s, QColor(255, 159, 10),
                       {},        false,           QList<qint64>{}};
    MultiLineChart chart({series});
    for (qsizetype i = 0; i < walk.size(); ++i)
        chart.appendSample(0, walk.value(i), walk.step(i));
    chart.resize(1000, 300);
    QImage image(1000, 300, QImage::Format_ARGB32_Premultiplied);
    chart.render(&image);
    qint64 step = 100'001;
    for (auto _ : state) {
        chart.appendSample(0, 1.5 + double(step % 17) * 0.01, step);
        ++step;
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(appendToHundredThousand)->Unit(benchmark::kMicrosecond);

// A live chart of a million points read in place: its source shows one more point, the chart
// takes it in and repaints. What a live screen pays per new sample and redraw, however long the
// run: the domain moves with every sample, so every redraw thins the whole line again, from
// what the chart keeps.
void growAMillion(benchmark::State &state)
{
    auto walk = std::make_shared<Walk>(1'100'000);
    walk->shown = 1'000'000;
    MultiLineChart chart({line(walk)});
    chart.resize(1000, 300);
    QImage image(1000, 300, QImage::Format_ARGB32_Premultiplied);
    chart.render(&image);
    for (auto _ : state) {
        if (walk->shown == 1'100'000) {
            state.SkipWithError("ran out of points");
            break;
        }
        ++walk->shown;
        chart.pointsAdded(0);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(growAMillion)->Unit(benchmark::kMicrosecond);

// The thinned line alone, from what the chart keeps of a million points and from all of them.
void thinAMillion(benchmark::State &state)
{
    const ChartModel model({line(std::make_shared<Walk>(1'000'000))});
    const ValueRange range = *model.scaleRange(0);
    for (auto _ : state) {
        const QList<QPointF> points = state.range(0)
                                              ? model.line(0, range, model.domain(),
                                                           QSizeF(1000, 300))
                                              : ChartGeometry::polyline(model.series().at(0), range,
                                                                        model.domain(),
                                                                        QSizeF(1000, 300), true);
        benchmark::DoNotOptimize(points.constData());
    }
}
BENCHMARK(thinAMillion)->Arg(0)->Arg(1)->ArgName("kept")->Unit(benchmark::kMicrosecond);

// The loss line of a run of 300,000 reports as Live Metrics shows it, read in place through the
// run's key index: the thinned line a redraw draws, from what the chart keeps. Reading a sample
// through the index costs more than reading a list, and a redraw reads a few per pixel column.
void thinALiveKey(benchmark::State &state)
{
    PythonJobRunner runner;
    RunView run(runner);
    QByteArray output;
    for (int step = 1; step <= 300'000; ++step) {
        output += "Iter " + QByteArray::number(step) + ": Train loss "
                  + QByteArray::number(2.0 / step + 1.0 + (step % 13) * 0.001, 'f', 4)
                  + ", Learning Rate 1.000e-05, It/sec 0.456, Tokens/sec 123.4\n";
    }
    runner.consumeOutput(output);
    MultiLineChart chart;
    ChartFeed feed(&chart);
    feed.setLines({ChartSeries(u"loss"_s, u"Train"_s, Qt::red)}, &run);
    feed.catchUp([] { return false; });
    const ChartModel &model = chart.model();
    if (model.totalValueCount() != 300'000)
        state.SkipWithError("the run did not come through");
    const ValueRange range = *model.scaleRange(0);
    for (auto _ : state) {
        const QList<QPointF> points = model.line(0, range, model.domain(), QSizeF(1000, 300));
        benchmark::DoNotOptimize(points.constData());
    }
}
BENCHMARK(thinALiveKey)->Unit(benchmark::kMicrosecond);

} // namespace

TESSARINE_GUI_BENCHMARK_MAIN()
