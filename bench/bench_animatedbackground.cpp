// The background redraws up to 30 times a second behind the whole window; one frame must stay
// under 1.7 ms so that it costs under 5 % of one core.
#include "guibench.h"

#include "controls/background/animatedbackground.h"
#include "controls/background/backgroundrenderer.h"

#include <QImage>

using namespace tessarine;

namespace {

// One frame of the scene (orb band, copy, star physics and stars) at a window size in points.
void frame(benchmark::State &state)
{
    QRandomGenerator random(1);
    BackgroundRenderer renderer(random);
    renderer.resize(QSizeF(double(state.range(0)), double(state.range(1))), 1.0);
    double t = 7.7e8;
    renderer.render(t);
    for (auto _ : state) {
        t += 1.0 / 30;
        benchmark::DoNotOptimize(renderer.render(t).constBits());
    }
    state.counters["stars drawn"] = double(renderer.physics().offsets.size());
}
BENCHMARK(frame)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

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
