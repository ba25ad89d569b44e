// One million ticks in each style (about 14 hours at 50 ms a tick), driven
// straight on a figure window made on a headless platform without a window.
// Throughout: no allocation and no heap growth after the first tick, no pen,
// brush or device context alive between ticks, both angles within 0 and 2 pi,
// every point drawn on the screen; in the style Dots, morphs start on close
// to one resting tick in 500.
//
// POLYDRA_SOAK_TICKS in the environment sets the number of ticks per style;
// without it the build's default applies (a million; fewer in a sanitizer
// build, see CMakeLists.txt).

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/animation/FigureWindowFixture.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/GdiProbe.h"

#ifndef POLYDRA_SOAK_DEFAULT_TICKS
#define POLYDRA_SOAK_DEFAULT_TICKS 1000000
#endif

namespace {

constexpr double fullTurn = 6.283185307179586;

long SoakTicks()
{
    if (const char* text = std::getenv("POLYDRA_SOAK_TICKS")) {
        long ticks = std::strtol(text, nullptr, 10);
        if (ticks > 1) return ticks;
    }
    return POLYDRA_SOAK_DEFAULT_TICKS;
}

struct SoakFigures {
    long ticks = 0;
    long heapAfterFirstTick = 0;
    long heapAtEnd = 0;
    long allocationsInFirstTick = 0;
    long allocationsAfterFirstTick = 0;
    long restingTicks = 0;
    long morphs = 0;
};

class SoakTest : public FigureWindowFixture {
protected:
    void Tick(FigureWindow& window)
    {
        fw::MessageRecord timer { nullptr, WM_TIMER, FigureWindow::timerId, 0, 1 };
        window.AnimationTick(timer);
    }

    // What a tick may never leave behind; empty when all is well.
    static std::string Trouble(const FigureWindow& window, int points)
    {
        platform::GdiCounts counts = platform::LiveGdiCounts();
        if (counts.pens != 0 || counts.brushes != 0 || counts.deviceContexts != 0)
            return "GDI objects alive: " + std::to_string(counts.pens) + " pens, " + std::to_string(counts.brushes) +
                   " brushes, " + std::to_string(counts.deviceContexts) + " contexts";
        for (float angle : { window.turnAngle, window.tiltAngle })
            if (!(angle >= 0.0F && static_cast<double>(angle) <= fullTurn))
                return "angle out of range: " + std::to_string(angle);
        for (int i = 1; i <= points; ++i) {
            const ScreenPoint& p = window.lastPoints[static_cast<std::size_t>(i)];
            if (p.x < 0 || p.y < 0 || p.x >= window.screenWidth || p.y >= window.screenHeight)
                return "point " + std::to_string(i) + " off the screen at " + std::to_string(p.x) + "," +
                       std::to_string(p.y);
        }
        return {};
    }

    SoakFigures Soak(FigureWindow& window)
    {
        SoakFigures figures;
        figures.ticks = SoakTicks();
        int points = window.lineStyle ? window.vertexCount : dotsPerFigure;

        long newsBefore = testsupport::OperatorNewCalls();
        Tick(window);
        figures.allocationsInFirstTick = testsupport::OperatorNewCalls() - newsBefore;
        figures.heapAfterFirstTick = testsupport::HeapBytesInUse();
        newsBefore = testsupport::OperatorNewCalls();

        for (long tick = 1; tick < figures.ticks; ++tick) {
            bool resting = !window.lineStyle && window.morphStep < 0;
            Tick(window);
            if (resting) {
                ++figures.restingTicks;
                if (window.morphStep == 0) ++figures.morphs;
            }
            std::string trouble = Trouble(window, points);
            if (!trouble.empty()) {
                ADD_FAILURE() << "tick " << tick << ": " << trouble;
                break;
            }
        }
        figures.allocationsAfterFirstTick = testsupport::OperatorNewCalls() - newsBefore;
        figures.heapAtEnd = testsupport::HeapBytesInUse();
        EXPECT_EQ(Trouble(window, points), "");
        return figures;
    }

    static void Report(const char* style, const SoakFigures& f)
    {
        std::printf("soak %s: %ld ticks (%.1f h of virtual time); heap %ld bytes after the first tick, %ld at the "
                    "end; operator new %ld in the first tick, %ld after it",
                    style, f.ticks, f.ticks * 0.05 / 3600.0, f.heapAfterFirstTick, f.heapAtEnd,
                    f.allocationsInFirstTick, f.allocationsAfterFirstTick);
        if (f.restingTicks > 0)
            std::printf("; %ld morphs in %ld resting ticks, %.1f expected", f.morphs, f.restingTicks,
                        f.restingTicks / 500.0);
        std::printf("\n");
    }
};

// The catalogue figure whose vertices the window copied, 0 for none.
int LineFigureOf(const FigureWindow& window)
{
    for (int n = 1; n <= figureCount; ++n) {
        if (FigureCatalogue::VertexCount(n) != window.vertexCount) continue;
        bool same = true;
        for (int v = 1; v <= window.vertexCount && same; ++v) {
            Point4 expected = FigureCatalogue::VertexPoint(n, v);
            const Point4& held = window.vertices[static_cast<std::size_t>(v)];
            same = held.x == expected.x && held.y == expected.y && held.z == expected.z;
        }
        if (same) return n;
    }
    return 0;
}

// Every figure the style Lines can show, each for the full count of ticks:
// windows are made at different times of day until all seven have come up.
TEST_F(SoakTest, LinesRunWithoutLeaksOrStrayPointsForEveryFigure)
{
    WriteSettings("Random Color=0\nDrawing Color=65280\nStyle=1\n");
    std::set<int> soaked;
    for (int minute = 0; minute < 600 && soaked.size() < 7; ++minute) {
        auto window = MakeWindow({ minute / 60, minute % 60, 3, 11 });
        ASSERT_TRUE(window->lineStyle);
        int figure = LineFigureOf(*window);
        ASSERT_GE(figure, 1);
        ASSERT_LE(figure, 7);
        if (!soaked.insert(figure).second) continue;

        SCOPED_TRACE("figure " + std::to_string(figure));
        SoakFigures figures = Soak(*window);
        Report(("Lines, figure " + std::to_string(figure)).c_str(), figures);
        // The first pen grows the GDI's object table to its working size once.
        EXPECT_EQ(figures.allocationsAfterFirstTick, 0);
        EXPECT_EQ(figures.heapAtEnd, figures.heapAfterFirstTick);
        EXPECT_EQ(window->morphStep, -1) << "the style Lines never morphs";
        window.reset();
        StopPlatform();
    }
    EXPECT_EQ(soaked.size(), 7U);
}

TEST_F(SoakTest, DotsRunWithoutLeaksOrStrayDotsAndMorphOneRestingTickInFiveHundred)
{
    WriteSettings("Random Color=0\nDrawing Color=255\nStyle=0\n");
    auto window = MakeWindow({ 3, 14, 15, 92 });
    ASSERT_FALSE(window->lineStyle);
    SoakFigures figures = Soak(*window);
    Report("Dots", figures);
    EXPECT_EQ(figures.allocationsAfterFirstTick, 0);
    EXPECT_EQ(figures.heapAtEnd, figures.heapAfterFirstTick);
    // Binomial: the standard deviation is about the square root of the count
    // expected; 10 percent is over four of them for a million ticks.
    double expected = figures.restingTicks / 500.0;
    double slack = figures.ticks >= 500000 ? 0.10 : 0.25;
    EXPECT_NEAR(static_cast<double>(figures.morphs), expected, expected * slack);
}

}  // namespace
