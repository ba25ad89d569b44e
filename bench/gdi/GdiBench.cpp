// The drawing of one saver tick on a 640x480 surface, with the log off:
// a lines tick (two pens, 10 outlines erased and 10 drawn, 5 points each)
// and a dots tick (250 dots erased and drawn: 500 SetPixel).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "platform/gdi/GdiTable.h"
#include "platform/gfx/Surface.h"
#include "platform/win/WinApi.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr int faces = 10;

using Outline = std::array<POINT, 5>;

// Quadrilaterals spread over the screen, turned a little each tick.
void MakeOutlines(std::array<Outline, faces>& outlines, int tick)
{
    // Centres run from x = 120 to 480 and radii from 60 to 150, so the last outline spans at most
    // 330 to 630 across and 90 to 390 down, inside the 640x480 surface.
    for (int face = 0; face < faces; ++face) {
        double angle = 0.05 * tick + 0.6 * face;
        int cx = 120 + 40 * face;
        int cy = 240;
        int r = 60 + 10 * face;
        for (int corner = 0; corner < 4; ++corner) {
            double a = angle + 1.5707963 * corner;
            outlines[face][corner] = { cx + static_cast<LONG>(r * std::cos(a)),
                                       cy + static_cast<LONG>(r * std::sin(a)) };
        }
        // Polyline does not close a shape by itself, so the fifth point repeats the first.
        outlines[face][4] = outlines[face][0];
    }
}

void DrawOutlines(HDC dc, const std::array<Outline, faces>& outlines, COLORREF colour)
{
    HGDIOBJ old = SelectObject(dc, CreatePen(PS_SOLID, 1, colour));
    for (const Outline& outline : outlines) Polyline(dc, outline.data(), 5);
    // Selecting the old pen back returns the one made above, which can be deleted only once it is
    // no longer selected in the device context.
    DeleteObject(SelectObject(dc, old));
}

void LinesTick(benchmark::State& state)
{
    platform::ResetGdi();
    platform::Surface surface(width, height);
    std::array<std::array<Outline, faces>, 2> frames;
    MakeOutlines(frames[0], 0);
    MakeOutlines(frames[1], 1);
    int tick = 0;
    for (auto _ : state) {
        // The two frames swap roles each tick, so what one tick draws the next one erases: tick 0
        // draws frames[1], and tick 1 erases it and draws frames[0]. Building them before the loop
        // keeps the trigonometry out of the timing.
        const auto& last = frames[tick % 2];
        const auto& next = frames[(tick + 1) % 2];
        HDC dc = platform::CreateDeviceContext({ &surface, { 0, 0 }, surface.Bounds(), nullptr });
        DrawOutlines(dc, last, RGB(0, 0, 0));
        DrawOutlines(dc, next, RGB(0, 255, 0));
        ReleaseDC(nullptr, dc);
        surface.TakeChanged();
        ++tick;
    }
    benchmark::DoNotOptimize(surface.Pixels().data());
}
BENCHMARK(LinesTick);

void DotsTick(benchmark::State& state)
{
    platform::ResetGdi();
    platform::Surface surface(width, height);
    std::array<POINT, 250> dots;
    for (int i = 0; i < 250; ++i) dots[i] = { (i * 37) % width, (i * 91) % height };
    int tick = 0;
    for (auto _ : state) {
        HDC dc = platform::CreateDeviceContext({ &surface, { 0, 0 }, surface.Bounds(), nullptr });
        for (POINT& dot : dots) {
            // The erase must come before the dot moves, since the array holds only the current
            // position. The remainders wrap a dot at the edges: x = 639 with a step of 1 goes to
            // 0.
            SetPixel(dc, dot.x, dot.y, RGB(0, 0, 0));
            dot = { (dot.x + 1 + tick % 3) % width, (dot.y + 1) % height };
            SetPixel(dc, dot.x, dot.y, RGB(255, 255, 0));
        }
        ReleaseDC(nullptr, dc);
        surface.TakeChanged();
        ++tick;
    }
    benchmark::DoNotOptimize(surface.Pixels().data());
}
BENCHMARK(DotsTick);

}  // namespace
