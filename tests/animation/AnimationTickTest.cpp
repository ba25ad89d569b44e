#include "platform/gdi/GdiRegistry.h"
#include "platform/random/Random.h"
#include "tests/animation/FigureWindowFixture.h"

namespace {

using AnimationTickTest = FigureWindowFixture;

void Tick(FigureWindow& window)
{
    fw::MessageRecord timer { nullptr, WM_TIMER, FigureWindow::timerId, 0, 1 };
    window.AnimationTick(timer);
}

TEST_F(AnimationTickTest, AnglesWrapOnceAfterAFullTurn)
{
    auto window = MakeWindow();
    window->tiltAngle = 6.2F;
    window->tiltStep = 0.095990449F;
    window->turnAngle = 6.2831850F;  // the largest float below 2 pi stays
    window->turnStep = 0.0F;
    Tick(*window);
    EXPECT_FLOAT_EQ(window->tiltAngle, 0.012805160F);
    EXPECT_EQ(window->turnAngle, 6.2831850F);

    window->turnAngle = 6.2831855F;  // the next float is past 2 pi
    Tick(*window);
    EXPECT_FLOAT_EQ(window->turnAngle, 0.00000017484555F);
}

TEST_F(AnimationTickTest, ATickLeavesNoPenBrushOrContextAlive)
{
    for (bool lines : { true, false }) {
        auto window = MakeWindow();
        window->lineStyle = lines;
        for (int i = 0; i < 30; ++i) {
            Tick(*window);
            platform::GdiCounts counts = platform::LiveGdiCounts();
            EXPECT_EQ(counts.pens, 0);
            EXPECT_EQ(counts.brushes, 0);
            EXPECT_EQ(counts.deviceContexts, 0);
        }
    }
}

TEST_F(AnimationTickTest, LineTickKeepsProjectedVerticesAndVisibleFaces)
{
    auto window = MakeWindow();
    window->lineStyle = true;
    window->turnAngle = 0.0F;
    window->tiltAngle = 0.0F;
    window->turnStep = 0.0F;
    window->tiltStep = 0.0F;
    Tick(*window);
    ViewTransform view = BuildViewTransform(0.0F, 0.0F, window->viewDistance, window->viewAngle);
    for (int v = 1; v <= window->vertexCount; ++v) {
        ScreenPoint expected = ProjectPoint(TransformPoint(view, window->vertices[v]), window->centreX,
                                            window->centreY, window->scaleX, window->scaleY);
        EXPECT_EQ(window->lastPoints[v].x, expected.x);
        EXPECT_EQ(window->lastPoints[v].y, expected.y);
    }
    int visible = 0;
    for (int f = 1; f <= window->faceCount; ++f) visible += window->faceWasVisible[f];
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, window->faceCount);  // a convex figure never shows every face
}

TEST_F(AnimationTickTest, LineStyleNeverDrawsFromTheGenerator)
{
    auto window = MakeWindow();
    window->lineStyle = true;
    std::uint32_t before = randomState;
    for (int i = 0; i < 100; ++i) Tick(*window);
    EXPECT_EQ(randomState, before);
    EXPECT_EQ(window->morphStep, -1);
}

TEST_F(AnimationTickTest, MorphsStartOneTickInFiveHundredAndRunFiftyOneTicks)
{
    auto window = MakeWindow();
    window->lineStyle = false;
    int restingTicks = 0;
    int morphs = 0;
    for (int tick = 0; tick < 100000; ++tick) {
        if (window->morphStep >= 0) {
            Tick(*window);
            continue;
        }
        ++restingTicks;
        DotFigure before = window->dotFigures[0];
        int shown = window->dotFigure;
        Tick(*window);
        if (window->morphStep < 0) continue;

        ++morphs;
        ASSERT_EQ(window->morphStep, 0);
        ASSERT_EQ(window->morphSource, shown);
        ASSERT_NE(window->dotFigure, window->morphSource);
        ASSERT_TRUE(SameDots(window->dotFigures[0], before)) << "the tick that starts a morph moves nothing";
        int target = window->dotFigure;
        for (int step = 1; step <= 50; ++step) {
            Tick(*window);
            ++tick;
            ASSERT_EQ(window->morphStep, step < 50 ? step : -1);
        }
        ASSERT_TRUE(SameDots(window->dotFigures[0], window->dotFigures[target]));
    }
    // Expected one start per 500 resting ticks; the sequence is fixed by the seed.
    double expected = restingTicks / 500.0;
    EXPECT_NEAR(morphs, expected, expected * 0.25) << morphs << " morphs in " << restingTicks << " resting ticks";
}

TEST_F(AnimationTickTest, MorphBlendsThePristineFigures)
{
    auto window = MakeWindow();
    window->lineStyle = false;
    window->morphStep = 0;
    window->morphSource = 3;
    window->dotFigure = 8;
    window->dotFigures[0] = window->dotFigures[3];
    Tick(*window);
    for (int i = 0; i < 250; ++i) {
        const Point4& from = window->dotFigures[3][i];
        const Point4& to = window->dotFigures[8][i];
        EXPECT_EQ(window->dotFigures[0][i].x, static_cast<float>((49.0 * from.x + 1.0 * to.x) / 50));
        EXPECT_EQ(window->dotFigures[0][i].z, static_cast<float>((49.0 * from.z + 1.0 * to.z) / 50));
        EXPECT_EQ(window->dotFigures[0][i].w, 1.0F);
    }
}

TEST_F(AnimationTickTest, DotTickKeepsEveryDotPosition)
{
    auto window = MakeWindow();
    window->lineStyle = false;
    for (int i = 0; i < 3; ++i) Tick(*window);
    ViewTransform view = BuildViewTransform(window->turnAngle, window->tiltAngle, window->viewDistance,
                                            window->viewAngle);
    for (int i = 1; i <= 250; ++i) {
        ScreenPoint expected = ProjectPoint(TransformPoint(view, window->dotFigures[0][i - 1]), window->centreX,
                                            window->centreY, window->scaleX, window->scaleY);
        ASSERT_EQ(window->lastPoints[i].x, expected.x);
        ASSERT_EQ(window->lastPoints[i].y, expected.y);
    }
}

}  // namespace
