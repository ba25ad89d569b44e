#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiLog.h"
#include "platform/win/Random.h"
#include "tests/animation/FigureWindowFixture.h"
#include "tests/support/GdiProbe.h"

namespace {

using AnimationTickTest = FigureWindowFixture;

void Tick(FigureWindow& window)
{
    fw::MessageRecord timer { nullptr, WM_TIMER, FigureWindow::timerId, 0, 1 };
    window.AnimationTick(timer);
}

// Where a point of the figure is seen, worked in double precision as the
// geometry reads: the figure turned about its vertical axis, then tilted
// about the horizontal one, seen from viewDistance along the depth axis with
// the perspective of viewAngle. A second implementation, simpler than the
// program's float one (whose roundings the view transform's tests pin): the
// two agree to a pixel.
ScreenPoint SeenAt(const FigureWindow& window, const Point4& p)
{
    const double turn = window.turnAngle;
    const double tilt = window.tiltAngle;
    const double x = p.x * std::cos(turn) - p.z * std::sin(turn);
    const double turnedDepth = p.x * std::sin(turn) + p.z * std::cos(turn);
    const double y = p.y * std::cos(tilt) - turnedDepth * std::sin(tilt);
    const double depth = p.y * std::sin(tilt) + turnedDepth * std::cos(tilt);
    const double w = (window.viewDistance * p.w - depth) * std::tan(static_cast<double>(window.viewAngle));
    return { static_cast<std::int16_t>(window.centreX + std::lround(window.scaleX * x / w)),
             static_cast<std::int16_t>(window.centreY - std::lround(window.scaleY * y / w)) };
}

using Outline = std::vector<std::pair<int, int>>;

struct TickOutlines {
    std::vector<Outline> erased;  // drawn in black
    std::vector<Outline> drawn;   // in the drawing colour
};

// One tick with the GDI log on; its Polyline lines, "Polyline #rrggbb X,Y X,Y ...".
TickOutlines LoggedTick(FigureWindow& window, const std::string& drawColour)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&data, &size);
    platform::SetGdiLog(sink);
    Tick(window);
    platform::SetGdiLog(nullptr);
    std::fclose(sink);
    std::istringstream log(std::string(data, size));
    std::free(data);

    TickOutlines outlines;
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        std::string call, colour, point;
        words >> call >> colour;
        if (call != "Polyline") continue;
        Outline outline;
        while (words >> point) {
            std::size_t comma = point.find(',');
            outline.emplace_back(std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1)));
        }
        EXPECT_TRUE(colour == "#000000" || colour == drawColour) << line;
        (colour == "#000000" ? outlines.erased : outlines.drawn).push_back(outline);
    }
    return outlines;
}

// The outlines a tick at these angles must draw, worked out apart from the
// tick: every face that runs clockwise on the screen (rows grow downward),
// as its projected vertices closed on the first one, in face order.
std::vector<Outline> ExpectedOutlines(const FigureWindow& window, float turn, float tilt)
{
    ViewTransform view = BuildViewTransform(turn, tilt, window.viewDistance, window.viewAngle);
    std::vector<Outline> outlines;
    for (int f = 1; f <= window.faceCount; ++f) {
        Outline outline;
        for (int e = 0; e < maxFaceEntries && window.faces[f][e] != -1; ++e) {
            ScreenPoint s = ProjectPoint(TransformPoint(view, window.vertices[window.faces[f][e]]), window.centreX,
                                         window.centreY, window.scaleX, window.scaleY);
            outline.emplace_back(s.x, s.y);
        }
        outline.push_back(outline.front());
        long twiceArea = 0;
        for (std::size_t i = 0; i + 1 < outline.size(); ++i)
            twiceArea += static_cast<long>(outline[i].first) * outline[i + 1].second -
                         static_cast<long>(outline[i + 1].first) * outline[i].second;
        // Near edge-on, the rounding to pixels could turn the winding round.
        EXPECT_GT(std::labs(twiceArea), 200) << "face " << f << " is nearly edge-on at " << turn << ", " << tilt;
        if (twiceArea > 0) outlines.push_back(outline);
    }
    return outlines;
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
        ScreenPoint expected = ProjectPoint(TransformPoint(view, window->vertices[v]), window->centreX, window->centreY,
                                            window->scaleX, window->scaleY);
        EXPECT_EQ(window->lastPoints[v].x, expected.x);
        EXPECT_EQ(window->lastPoints[v].y, expected.y);
    }
    int visible = 0;
    for (int f = 1; f <= window->faceCount; ++f) visible += window->faceWasVisible[f];
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, window->faceCount);  // a convex figure never shows every face
}

// Each line figure at several angles: a tick erases in black exactly what the
// previous tick drew, then draws the closed outline of every visible face.
TEST_F(AnimationTickTest, LineTicksDrawTheVisibleFacesClosedAndEraseThePreviousPicture)
{
    const std::pair<float, float> angles[] = { { 1.7F, 2.9F }, { 2.3F, 4.1F }, { 4.9F, 1.3F }, { 3.7F, 5.3F } };
    StartPlatform();
    std::set<int> faceCounts;
    for (int second = 0; second < 60; ++second) {
        auto window = MakeWindow({ 8, 0, second, 0 });
        if (!faceCounts.insert(window->faceCount).second) continue;
        window->lineStyle = true;
        window->drawColour = RGB(0, 255, 0);
        window->turnStep = 0.0F;
        window->tiltStep = 0.0F;
        std::vector<Outline> previous;
        for (auto [turn, tilt] : angles) {
            window->turnAngle = turn;
            window->tiltAngle = tilt;
            TickOutlines outlines = LoggedTick(*window, "#00ff00");
            EXPECT_EQ(outlines.erased, previous) << window->faceCount << " faces";
            previous = ExpectedOutlines(*window, turn, tilt);
            EXPECT_EQ(outlines.drawn, previous) << window->faceCount << " faces at " << turn << ", " << tilt;
        }
    }
    EXPECT_GE(faceCounts.size(), 5U) << "most line figures are tried";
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

// A draw of 0 from 500 starts a morph: the generator's top 16 bits at most 131
// (131 * 500 < 65536 <= 132 * 500). Each seed below steps to a state whose top
// 16 bits are 131 or 132; the morph's target is the next draw from 1 to 8 that
// is not the figure shown.
TEST_F(AnimationTickTest, AMorphStartsOnTheFirstTickExactlyWhenTheDrawIsZero)
{
    struct SeedCase {
        std::uint32_t seed;
        std::uint32_t topBits;
    };
    const SeedCase cases[] = { { 0xEEF0C145U, 131 }, { 0x97BDC145U, 132 } };
    for (const SeedCase& c : cases) {
        randomState = c.seed;
        bool starts = RandomBelow(500) == 0;
        ASSERT_EQ(randomState >> 16, c.topBits);
        int target = 0;
        do {
            target = 1 + RandomBelow(8);
        } while (target == 3);

        auto window = MakeWindow();
        window->lineStyle = false;
        window->dotFigure = 3;
        window->dotFigures[0] = window->dotFigures[3];
        randomState = c.seed;
        Tick(*window);
        ASSERT_EQ(starts, c.topBits == 131);
        EXPECT_EQ(window->morphStep, starts ? 0 : -1) << "top bits " << c.topBits;
        EXPECT_EQ(window->dotFigure, starts ? target : 3);
        if (starts) {
            EXPECT_EQ(window->morphSource, 3);
        }
    }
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
    // One fiftieth of the way from the cube's dots to the tetrahedron's,
    // worked by hand: for the first dot x = 49 * -0.6667 / 50 = -0.653366,
    // y = (49 * -0.6667 + 0.6667) / 50 = -0.640032, z = (49 * -0.6667 + 0.1111) / 50.
    struct Case {
        int dot;
        Point4 from, to, shown;
    };
    const Case cases[] = {
        { 0,
          { -0.6667f, -0.6667f, -0.6667f, 1.0f },
          { 0.0f, 0.6667f, 0.1111f, 1.0f },
          { -0.653366f, -0.640032f, -0.651144f, 1.0f } },
        { 124,
          { 0.6667f, -0.6667f, 0.6667f, 1.0f },
          { -0.3333f, -0.33335f, 0.27775f, 1.0f },
          { 0.6467f, -0.660033f, 0.658921f, 1.0f } },
        { 249,
          { -0.6667f, -0.6667f, 0.6667f, 1.0f },
          { 0.0f, -0.6667f, -0.3333f, 1.0f },
          { -0.653366f, -0.6667f, 0.6467f, 1.0f } },
    };
    for (const Case& c : cases) {
        const Point4& from = window->dotFigures[3][c.dot];
        const Point4& to = window->dotFigures[8][c.dot];
        const Point4& shown = window->dotFigures[0][c.dot];
        ASSERT_EQ(from.x, c.from.x) << "dot " << c.dot;
        ASSERT_EQ(from.y, c.from.y) << "dot " << c.dot;
        ASSERT_EQ(from.z, c.from.z) << "dot " << c.dot;
        ASSERT_FLOAT_EQ(to.x, c.to.x) << "dot " << c.dot;
        ASSERT_FLOAT_EQ(to.y, c.to.y) << "dot " << c.dot;
        ASSERT_FLOAT_EQ(to.z, c.to.z) << "dot " << c.dot;
        EXPECT_FLOAT_EQ(shown.x, c.shown.x) << "dot " << c.dot;
        EXPECT_FLOAT_EQ(shown.y, c.shown.y) << "dot " << c.dot;
        EXPECT_FLOAT_EQ(shown.z, c.shown.z) << "dot " << c.dot;
    }
    for (int i = 0; i < 250; ++i) EXPECT_EQ(window->dotFigures[0][i].w, 1.0F);
}

TEST_F(AnimationTickTest, DotTickKeepsEveryDotPosition)
{
    auto window = MakeWindow();
    window->lineStyle = false;
    for (int i = 0; i < 3; ++i) Tick(*window);
    for (int i = 1; i <= 250; ++i) {
        ScreenPoint expected = SeenAt(*window, window->dotFigures[0][i - 1]);
        ASSERT_NEAR(window->lastPoints[i].x, expected.x, 1) << "dot " << i;
        ASSERT_NEAR(window->lastPoints[i].y, expected.y, 1) << "dot " << i;
    }
}

}  // namespace
