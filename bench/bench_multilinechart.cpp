// A run can hold hundreds of thousands of samples per metric. The chart keeps them all but draws
// at most about two points per pixel column, so that a full redraw of a million samples stays
// under 20 ms and a live chart of 100,000 samples takes a new sample and repaints in under 2 ms.
#include "guibench.h"

#include "controls/multilinechart.h"

#include <QImage>
#include <QRandomGenerator>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

ChartSeries randomWalk(qsizetype count)
{
    QRandomGenerator random(42);
    ChartSeries series{u"loss"_s, u"Train loss"_s, QColor(255, 159, 10),
                       {},        false,           QList<qint64>{}};
    series.values.reserve(count);
    series.xSteps->reserve(count);
    double value = 2.0;
    for (qsizetype i = 0; i < count; ++i) {
        value += (random.generateDouble() - 0.5) * 0.01;
        series.values.append(value);
        series.xSteps->append(i + 1);
    }
    return series;
}

// Geometry (ranges, domain, thinned line) and painting of a 1,000,000-point chart, from scratch.
void millionPointsIntoImage(benchmark::State &state)
{
    const QList<ChartSeries> series{randomWalk(1'000'000)};
    MultiLineChart chart;
    chart.resize(1000, 300);
    QImage image(1000, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.setSeries(series);
        image.fill(Qt::black);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(millionPointsIntoImage)->Unit(benchmark::kMillisecond);

// One live sample at the end of a 100,000-point chart, then a repaint.
void appendToHundredThousand(benchmark::State &state)
{
    MultiLineChart chart({randomWalk(100'000)});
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

} // namespace

TESSARINE_GUI_BENCHMARK_MAIN()
