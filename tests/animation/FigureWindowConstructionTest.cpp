/*
 * Checks the state a FigureWindow has right after construction: screen measures, settings, random
 * choices and copied figure data. A test writes the settings and starts the platform as it needs,
 * then MakeWindow sets the clock and runs the constructor, and the expectations read the window's
 * fields. The clock seeds the generator, so a given time gives a repeatable window and stepping
 * the seconds gives a spread of them. Draws replays the generator on its own, which lets the order
 * of the draws be checked exactly.
 */
#include <cmath>
#include <cstdint>
#include <set>

#include "geometry/DotFigure.h"
#include "geometry/FigureCatalogue.h"
#include "platform/win/Random.h"
#include "settings/ColourTable.h"
#include "tests/animation/FigureWindowFixture.h"

namespace {

using ConstructionTest = FigureWindowFixture;

struct ScreenCase {
    int width, height, aspectX, aspectY;
    std::int16_t centreX, centreY;
    float scaleX, scaleY;
};

TEST_F(ConstructionTest, ScreenMeasuresGiveCentreAndScales)
{
    // In these rows scaleX is 0.425 of the height and scaleY is scaleX * aspectX / aspectY: 350 *
    // 0.425 = 148.75, and 148.75 * 38 / 48 = 117.76042. The width shows only in the centre.
    const ScreenCase cases[] = {
        { 640, 480, 36, 36, 320, 240, 204.0F, 204.0F },
        { 640, 350, 38, 48, 320, 175, 148.75F, 117.76042F },
        { 1024, 768, 36, 36, 512, 384, 326.4F, 326.4F },
    };
    for (const ScreenCase& c : cases) {
        // The restart is what changes the screen. The window of the previous row is already gone,
        // being local to the loop body.
        StartPlatform(c.width, c.height, c.aspectX, c.aspectY);
        auto window = MakeWindow();
        EXPECT_EQ(window->screenWidth, c.width);
        EXPECT_EQ(window->screenHeight, c.height);
        EXPECT_EQ(window->centreX, c.centreX);
        EXPECT_EQ(window->centreY, c.centreY);
        EXPECT_EQ(window->scaleX, c.scaleX) << c.width << "x" << c.height;
        EXPECT_EQ(window->scaleY, c.scaleY) << c.width << "x" << c.height;
    }
}

TEST_F(ConstructionTest, MissingSettingsGiveTheDefaults)
{
    auto window = MakeWindow();
    EXPECT_TRUE(window->randomColour);
    EXPECT_TRUE(window->lineStyle);
    EXPECT_FALSE(window->passwordProtected);
    EXPECT_STREQ(window->scrambledPassword, "");
    EXPECT_NE(window->drawColour, 0U);  // drawn at random, never black
}

struct FlagCase {
    const char* keys;
    bool randomColour, lineStyle, passwordProtected;
};

TEST_F(ConstructionTest, FlagsAreOnOnlyAtExactlyOne)
{
    // A number other than 1 turns a flag off, be it 0, 2 or -1, while a missing key gives the
    // default. The last two rows leave keys out: without PWProtected the flag is false, without
    // Style it is true.
    const FlagCase cases[] = {
        { "Random Color=0\nStyle=1\nPWProtected=1\n", false, true, true },
        { "Random Color=2\nStyle=0\nPWProtected=2\n", false, false, false },
        { "Random Color=-1\nStyle=2\nPWProtected=0\n", false, false, false },
        { "Random Color=1\nStyle=-1\n", true, false, false },
        { "Random Color=0\n", false, true, false },
    };
    for (const FlagCase& c : cases) {
        WriteSettings(c.keys);
        auto window = MakeWindow();
        EXPECT_EQ(window->randomColour, c.randomColour) << c.keys;
        EXPECT_EQ(window->lineStyle, c.lineStyle) << c.keys;
        EXPECT_EQ(window->passwordProtected, c.passwordProtected) << c.keys;
    }
}

TEST_F(ConstructionTest, FixedColourAndPasswordAreTakenAsStored)
{
    WriteSettings("Drawing Color=0\nRandom Color=0\nPassword=Q#x9\n");
    auto black = MakeWindow();
    EXPECT_EQ(black->drawColour, 0U);  // black on black: nothing prevents it
    EXPECT_STREQ(black->scrambledPassword, "Q#x9");

    // The dollar sign marks a hexadecimal number. COLORREF has blue in bits 16 to 23, so this is
    // pure blue.
    WriteSettings("Drawing Color=$FF0000\nRandom Color=0\n");
    EXPECT_EQ(MakeWindow()->drawColour, 0x00FF0000U);
    WriteSettings("Drawing Color=12 \nRandom Color=0\n");  // the profile service trims the blank
    EXPECT_EQ(MakeWindow()->drawColour, 12U);
    // Digits followed by a letter are not read as 12: the whole value is dropped for the default
    // 65280, which is 0x00FF00, green.
    WriteSettings("Drawing Color=12x\nRandom Color=0\n");
    EXPECT_EQ(MakeWindow()->drawColour, 65280U);
}

TEST_F(ConstructionTest, RandomColourIsNeverBlackAndAlwaysFromTheTable)
{
    std::set<COLORREF> table;
    for (int k = 1; k <= ColourTable::entryCount; ++k) table.insert(ColourTable::Entry(k));
    std::set<COLORREF> seen;
    StartPlatform();
    // 60 seconds times 15 values of hundredths (0, 7, up to 98) give 900 different seeds.
    for (int second = 0; second < 60; ++second) {
        for (int hundredths = 0; hundredths < 100; hundredths += 7) {
            auto window = MakeWindow({ 9, 30, second, hundredths });
            ASSERT_NE(window->drawColour, 0U);
            ASSERT_TRUE(table.count(window->drawColour));
            seen.insert(window->drawColour);
        }
    }
    EXPECT_EQ(seen.size(), 15U);  // every table colour but black turns up
}

// The generator's sequence written out independently of RandomBelow.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}
    // Gives a number from low to high, both included. The state wraps modulo 2^32, and its top 16
    // bits are scaled to the range: the seed 7705 * 65536 + 3373 leads to top = 21168, so
    // Between(1, 16) is 1 + (21168 * 16 >> 16) = 6. The product fits 32 bits for ranges up to
    // 65536.
    int Between(int low, int high)
    {
        state_ = state_ * 134775813U + 1U;
        auto top = state_ >> 16;
        return low + static_cast<int>((top * static_cast<std::uint32_t>(high - low + 1)) >> 16);
    }

private:
    std::uint32_t state_;
};

TEST_F(ConstructionTest, RandomDrawsComeInTheStatedOrder)
{
    // 13:45:30.25 seeds (30 * 256 + 25) * 65536 + (13 * 256 + 45).
    Draws draws(7705U * 65536U + 3373U);
    COLORREF colour = 0;
    // A black entry is drawn again, and the discarded draw has still moved the state on, so the
    // values below depend on the number of repeats.
    do colour = ColourTable::Entry(draws.Between(1, 16));
    while (colour == 0);
    // Whole degrees from 0 to 89, in radians. The division runs in double and is narrowed once,
    // because the comparisons below are exact.
    float turn = static_cast<float>(draws.Between(0, 89) / 57.29577952);
    float tilt = static_cast<float>(draws.Between(0, 89) / 57.29577952);
    // Before the division by 57.29577952 this is a step from 0.5 to just under 5.5 degrees.
    float turnStep = static_cast<float>((5.0 * draws.Between(0, 32766) / 32767 + 0.5) / 57.29577952);
    float tiltStep = static_cast<float>((5.0 * draws.Between(0, 32766) / 32767 + 0.5) / 57.29577952);
    int lineFigure = draws.Between(1, 7);
    int dotFigure = draws.Between(1, 8);

    auto window = MakeWindow({ 13, 45, 30, 25 });
    EXPECT_EQ(window->drawColour, colour);
    EXPECT_EQ(window->turnAngle, turn);
    EXPECT_EQ(window->tiltAngle, tilt);
    EXPECT_EQ(window->turnStep, turnStep);
    EXPECT_EQ(window->tiltStep, tiltStep);
    EXPECT_EQ(window->faceCount, FigureCatalogue::FaceCount(lineFigure));
    EXPECT_EQ(window->vertexCount, FigureCatalogue::VertexCount(lineFigure));
    EXPECT_EQ(window->dotFigure, dotFigure);
}

TEST_F(ConstructionTest, WithoutRandomColourTheColourDrawIsSkipped)
{
    WriteSettings("Random Color=0\n");
    Draws draws(7705U * 65536U + 3373U);
    // The turn angle now takes the first number of the sequence: 21168 * 90 >> 16 = 29 degrees.
    float turn = static_cast<float>(draws.Between(0, 89) / 57.29577952);
    EXPECT_EQ(MakeWindow({ 13, 45, 30, 25 })->turnAngle, turn);
}

TEST_F(ConstructionTest, LineFigureIsCopiedWithFaceSizes)
{
    StartPlatform();
    std::set<int> lineFigures;
    std::set<int> dotFigures;
    for (int second = 0; second < 60; ++second) {
        auto window = MakeWindow({ 8, 0, second, 0 });
        // Identify the copied figure by its counts and its first vertex.
        int figure = 0;
        for (int n = 1; n <= 7; ++n) {
            Point4 first = FigureCatalogue::VertexPoint(n, 1);
            if (FigureCatalogue::FaceCount(n) == window->faceCount &&
                FigureCatalogue::VertexCount(n) == window->vertexCount && first.x == window->vertices[1].x &&
                first.y == window->vertices[1].y && first.z == window->vertices[1].z)
                figure = n;
        }
        // Ends the test if no figure matched, since the catalogue calls below need a number from 1
        // to 7.
        ASSERT_NE(figure, 0);
        lineFigures.insert(figure);
        dotFigures.insert(window->dotFigure);
        for (int f = 1; f <= maxFaces; ++f) {
            // Slots beyond faceCount must be blank: size 0 and -1 in all eight entries.
            if (f <= window->faceCount) {
                EXPECT_EQ(window->faceSize[f], FaceSizeOf(FigureCatalogue::Face(figure, f)));
                for (int e = 0; e < 8; ++e) EXPECT_EQ(window->faces[f][e], FigureCatalogue::Face(figure, f)[e]);
            } else {
                EXPECT_EQ(window->faceSize[f], 0);
                for (int e = 0; e < 8; ++e) EXPECT_EQ(window->faces[f][e], -1);
            }
            EXPECT_FALSE(window->faceWasVisible[f]);
        }
        for (int v = 1; v <= window->vertexCount; ++v) {
            Point4 stored = FigureCatalogue::VertexPoint(figure, v);
            EXPECT_TRUE(window->vertices[v].x == stored.x && window->vertices[v].y == stored.y &&
                        window->vertices[v].z == stored.z && window->vertices[v].w == 1.0F)
                << "vertex " << v << " of figure " << figure;
        }
        EXPECT_EQ(window->morphStep, -1);
        // Slot 0 starts as an exact copy of the chosen figure, which itself stays in its own slot
        // from 1 to 8.
        EXPECT_TRUE(SameDots(window->dotFigures[0], window->dotFigures[window->dotFigure]));
    }
    EXPECT_FALSE(lineFigures.count(8));
    // The set is sorted, so its first and last elements bound all the numbers drawn.
    EXPECT_GE(*dotFigures.begin(), 1);
    EXPECT_LE(*dotFigures.rbegin(), 8);
}

TEST_F(ConstructionTest, AllEightDotFiguresAreBuiltAndTheViewIsFixed)
{
    auto window = MakeWindow();
    for (int k = 1; k <= 8; ++k) {
        DotFigure expected {};
        BuildDotFigure(k, expected);
        EXPECT_TRUE(SameDots(window->dotFigures[k], expected)) << "figure " << k;
    }
    EXPECT_EQ(window->viewDistance, 4.0F);
    // The value is 17.5 / 57.29577952, with the same divisor as the random angles.
    EXPECT_EQ(window->viewAngle, static_cast<float>(0.3054326190621309));
}

}  // namespace
