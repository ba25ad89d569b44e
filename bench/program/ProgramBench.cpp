// The running saver's costs on the headless platform, for both styles at
// 640 x 480 and 1920 x 1080: a tick alone, the present of one tick's changes,
// the two together (what every 50 ms costs), the figure window's construction,
// and the start-up from construction to the first present. The present's
// figures also give the rectangles and pixels a tick puts on the display.
#include <benchmark/benchmark.h>

#include "bench/program/HeadlessSaver.h"

namespace {

SaverStyle StyleOf(const benchmark::State& state)
{
    return state.range(0) == 1 ? SaverStyle::Lines : SaverStyle::Dots;
}

void Label(benchmark::State& state)
{
    state.SetLabel(std::string(StyleOf(state) == SaverStyle::Lines ? "lines " : "dots ") +
                   std::to_string(state.range(1)) + "x" + std::to_string(state.range(2)));
}

void ScreenArgs(benchmark::internal::Benchmark* bench)
{
    for (int style : { 1, 0 }) {
        bench->Args({ style, 640, 480 });
        bench->Args({ style, 1920, 1080 });
    }
}

// Each tick's changes are presented outside the timing, so that every tick
// starts as it does in the running saver (a surface's point log fills up
// within some twenty ticks that are not presented).
void BM_Tick(benchmark::State& state)
{
    HeadlessSaver saver(StyleOf(state), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        saver.Tick();
        state.PauseTiming();
        saver.Present();
        state.ResumeTiming();
    }
    Label(state);
}
BENCHMARK(BM_Tick)->Apply(ScreenArgs);

void BM_PresentOneTick(benchmark::State& state)
{
    HeadlessSaver saver(StyleOf(state), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        state.PauseTiming();
        saver.Tick();
        state.ResumeTiming();
        saver.Present();
    }
    // What a tick puts on the display, on average: rectangles and their
    // pixels, or points.
    const platform::HeadlessBackend::PresentTally& tally = saver.Backend().Tally();
    if (tally.presents > 0) {
        state.counters["areas"] = static_cast<double>(tally.areas) / static_cast<double>(tally.presents);
        state.counters["pixels"] = static_cast<double>(tally.pixels) / static_cast<double>(tally.presents);
        state.counters["points"] = static_cast<double>(tally.points) / static_cast<double>(tally.presents);
    }
    Label(state);
}
BENCHMARK(BM_PresentOneTick)->Apply(ScreenArgs);

void BM_TickAndPresent(benchmark::State& state)
{
    HeadlessSaver saver(StyleOf(state), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        saver.Tick();
        saver.Present();
    }
    Label(state);
}
BENCHMARK(BM_TickAndPresent)->Apply(ScreenArgs);

// Settings, generator, screen measures and all nine dot figures; no window.
void BM_FigureWindowConstruction(benchmark::State& state)
{
    HeadlessPlatform platform(StyleOf(state), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        FigureWindow window(nullptr, "ScreenSaver");
        benchmark::DoNotOptimize(window.dotFigures);
    }
    Label(state);
}
BENCHMARK(BM_FigureWindowConstruction)->Args({ 1, 640, 480 })->Args({ 0, 640, 480 });

// Construction, the window made, moved over the screen and shown, and the
// first present of the whole screen; the window is destroyed again.
void BM_StartUpToFirstPresent(benchmark::State& state)
{
    HeadlessPlatform platform(StyleOf(state), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        std::unique_ptr<FigureWindow> window = HeadlessSaver::StartWindow();
        benchmark::DoNotOptimize(window.get());
    }
    Label(state);
}
BENCHMARK(BM_StartUpToFirstPresent)->Args({ 1, 640, 480 })->Args({ 1, 1920, 1080 })->Unit(benchmark::kMicrosecond);

}  // namespace
