// Drawing and measuring a dialog label with warm glyph caches. The
// allocations counter counts operator new calls per iteration; it should
// stay at 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/gfx/Surface.h"
#include "platform/text/Font.h"
#include "platform/text/FontCache.h"

namespace {

std::atomic<long> allocations { 0 };

constexpr const char* label = "&Password Protected.";  // 20 characters

template <typename Measure>
void CountAllocations(benchmark::State& state, Measure measure)
{
    const long before = allocations.load();
    for (auto _ : state) measure();
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void DrawLabel(benchmark::State& state, const platform::Font* font)
{
    platform::Surface surface(200, 24, 0xC0C0C0);
    font->Draw(surface, surface.Bounds(), 2, 2, label, 0);  // renders the glyphs once
    CountAllocations(state, [&] {
        font->Draw(surface, surface.Bounds(), 2, 2, label, 0);
        benchmark::DoNotOptimize(surface.Row(0));
        surface.TakeChanged();
    });
}

void BM_DrawLabelHelv8(benchmark::State& state)
{
    DrawLabel(state, platform::Font::Find("Helv", 8));
}
void BM_DrawLabelSystem(benchmark::State& state)
{
    DrawLabel(state, platform::Font::System());
}

void BM_MeasureLabelHelv8(benchmark::State& state)
{
    const platform::Font* font = platform::Font::Find("Helv", 8);
    font->TextWidth(label);
    CountAllocations(state, [&] { benchmark::DoNotOptimize(font->TextWidth(label)); });
}

// The first Find in a run: fontconfig's configuration, the face, the
// letters measured for the base width.
void BM_FirstFind(benchmark::State& state)
{
    for (auto _ : state) {
        auto cache = std::make_unique<platform::FontCache>();
        benchmark::DoNotOptimize(cache->Find(8, false));
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DrawLabelHelv8);
BENCHMARK(BM_DrawLabelSystem);
BENCHMARK(BM_MeasureLabelHelv8);
BENCHMARK(BM_FirstFind)->Unit(benchmark::kMillisecond);

}  // namespace

// The replacements pair malloc with free, which the compiler cannot see
// through when it inlines them into the library's own new and delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
