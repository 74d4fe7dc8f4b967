// The background redraws up to 30 times a second behind the whole window; one frame must stay
// under 1.7 ms so that it costs under 5 % of one core.
#include "guibench.h"

#include "controls/background/animatedbackground.h"
#include "controls/background/backgroundrenderer.h"

#include <QImage>

using namespace tessarine;

namespace {

// One frame of the scene (orb band, copy, star physics and stars) at a window size in points,
// drawn as shipped (way 0), or by a plain twin of one of its faster ways: the SSE2 lookup in
// place of the shuffled one (1), no shortcuts (2).
void frame(benchmark::State &state)
{
    QRandomGenerator random(1);
    BackgroundRenderer renderer(random);
    const int64_t way = state.range(2);
    if (way == 1)
        renderer.setShuffledLookup(false);
    if (way == 2)
        renderer.setShortcuts(false);
    state.SetLabel(way == 0 ? "as shipped" : way == 1 ? "plain lookup" : "no shortcuts");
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
        ->ArgsProduct({{1280}, {800}, {0, 1, 2}})
        ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
        ->Unit(benchmark::kMicrosecond);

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
