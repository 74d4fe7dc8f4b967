// The background redraws up to 30 times a second behind the whole window: what one frame costs,
// and what each faster way saves, to find where its time goes. What it costs the user is the
// window's idle processor use beside its reference (bench/window/run.sh --cases idle), which
// decides whether a way stays (src/controls/background/NOTE.md).
#include "guibench.h"

#include "controls/background/animatedbackground.h"
#include "controls/background/backgroundrenderer.h"
#include "controls/background/widgetlayer.h"
#include "controls/glassstyle.h"

#include <QImage>
#include <QPainter>

using namespace tessarine;

namespace {

// One frame of the scene (orb band, copy, star physics and stars) at a window size in points,
// drawn as shipped (way 0), or by the plain twin of its faster way: the SSE2 lookup in place of
// the shuffled one (1).
void frame(benchmark::State &state)
{
    QRandomGenerator random(1);
    BackgroundRenderer renderer(random);
    const int64_t way = state.range(2);
    if (way == 1)
        renderer.setShuffledLookup(false);
    state.SetLabel(way == 0 ? "as shipped" : "plain lookup");
    renderer.resize(QSizeF(double(state.range(0)), double(state.range(1))), 1.0);
    double t = 7.7e8;
    renderer.render(t);
    for (auto _ : state) {
        t += 1.0 / 30;
        benchmark::DoNotOptimize(renderer.render(t).constBits());
    }
    state.counters["stars drawn"] = double(renderer.physics().offsets.size());
}
BENCHMARK(frame)
        ->ArgsProduct({{1280}, {800}, {0, 1}})
        ->ArgsProduct({{1920}, {1080}, {0, 1}})
        ->Unit(benchmark::kMicrosecond);

// What the widgets above a main window of 1180 x 760 draw: three glass cards, fields and
// buttons in them, clear between them.
void paintWindowLayer(WidgetLayer &layer)
{
    layer.image().fill(Qt::transparent);
    QPainter painter(&layer.image());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect &card :
         {QRect(10, 38, 216, 710), QRect(258, 96, 516, 640), QRect(820, 96, 340, 640)})
        GlassStyle::paint(painter, QRectF(card), GlassStyle::Glass{12, false, false, false});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 19, 17));
    for (int row = 0; row < 6; ++row) {
        painter.drawRoundedRect(QRect(292, 520 + 52 * row, 210, 24), 4, 4);
        painter.drawRoundedRect(QRect(512, 520 + 52 * row, 210, 24), 4, 4);
    }
    painter.setBrush(QColor(255, 140, 60));
    painter.drawRoundedRect(QRect(1095, 40, 66, 30), 6, 6);
    painter.end();
    layer.scanRows(0, layer.image().height());
}

// One frame at the default window size into a window's buffer: drawn there with the layer laid
// over each band (way 0), the same without a layer (1), or drawn into the frame, copied into the
// buffer and the layer laid over the copy by QPainter (2); at a device pixel ratio of 1 or 2.
void windowFrame(benchmark::State &state)
{
    QRandomGenerator random(1);
    BackgroundRenderer renderer(random);
    const QSize points(1180, 760);
    const int ratio = int(state.range(1));
    const QSize size = points * ratio;
    renderer.resize(QSizeF(points), ratio);
    WidgetLayer layer;
    layer.resize(size, ratio);
    paintWindowLayer(layer);
    QImage target(size, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    const int64_t way = state.range(0);
    state.SetLabel(way == 0 ? "layer laid per band" : way == 1 ? "no layer" : "copy, then layer");
    double t = 7.7e8;
    renderer.render(t);
    for (auto _ : state) {
        t += 1.0 / 30;
        if (way == 2) {
            QPainter painter(&target);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, renderer.render(t));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(0, 0, layer.image());
        } else {
            renderer.render(t, target, way == 1 ? nullptr : &layer);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(windowFrame)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMicrosecond);

// The same through the widget, with its paint into an image the size of the window.
void widgetFrame(benchmark::State &state)
{
    double t = 7.7e8;
    TessarineAnimatedBackground background([&] { return t; });
    background.resize(1280, 800);
    QImage target(1280, 800, QImage::Format_ARGB32_Premultiplied);
    background.advanceFrame();
    for (auto _ : state) {
        t += 1.0 / 30;
        background.advanceFrame();
        background.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(widgetFrame)->Unit(benchmark::kMicrosecond);

} // namespace

TESSARINE_GUI_BENCHMARK_MAIN()
