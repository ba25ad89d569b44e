/*
 * Checks the steps from the user's settings to a scaled screen: choosing a whole scale from
 * environment values and the Xft.dpi resource, reading that resource and the -pixel-size option,
 * and applying a scale to display layouts and pointer images. The tests are independent of one
 * another and call the functions with literal values, so they need no display.
 */
#include "platform/sdl/DisplayScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/DisplayLayout.h"
#include "platform/sdl/SdlPointer.h"

namespace platform {
namespace {

TEST(DesktopScale, TheProgramsVariableThenGdkScaleThenXftDpi)
{
    // A null pointer stands for a variable that is not set, nullopt for a missing Xft.dpi.
    struct Case {
        const char* polydraScale;
        const char* gdkScale;
        std::optional<double> dpi;
        int scale;
    };
    // The dpi is divided by 96 and rounded down, but gives at least 1: 191.9 stays at 1, 192 gives
    // 2, 287 still 2, 72 gives 1. 5000 would give 52 and is held at largestScale. A variable of
    // "8" is accepted, while "9" is passed over and the next source asked.
    const Case cases[] = {
        { nullptr, nullptr, std::nullopt, 1 },
        { "2", "3", 288.0, 2 },         // the program's own variable first
        { "", "3", 96.0, 3 },           // an empty one is not set
        { "0", "2", std::nullopt, 2 },  // nor is one out of range
        { "1.5", "x", 192.0, 2 },       // nor one that is no whole number: Xft.dpi decides
        { "9", nullptr, std::nullopt, 1 },
        { "8", nullptr, std::nullopt, 8 },
        { nullptr, nullptr, 96.0, 1 },
        { nullptr, nullptr, 191.9, 1 },
        { nullptr, nullptr, 192.0, 2 },
        { nullptr, nullptr, 287.0, 2 },
        { nullptr, nullptr, 288.0, 3 },
        { nullptr, nullptr, 72.0, 1 },
        { nullptr, nullptr, 5000.0, largestScale },
    };
    for (const Case& each : cases) {
        EXPECT_EQ(DesktopScale(each.polydraScale, each.gdkScale, each.dpi), each.scale)
            << (each.polydraScale ? each.polydraScale : "-") << " " << (each.gdkScale ? each.gdkScale : "-") << " "
            << each.dpi.value_or(0);
    }
}

TEST(XftDpiOf, ReadsTheResourceAmongOthers)
{
    EXPECT_EQ(XftDpiOf("Xft.dpi:\t192\n"), 192.0);
    EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\nXft.dpi:  144.5  \nXft.hinting:\t1\n"), 144.5);
    EXPECT_EQ(XftDpiOf("Xft.dpi:\t192"), 192.0);
    EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf("Xft.dpi:\tlarge\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf("Xft.dpi:\t-96\n"), std::nullopt);
    // The resource name must match from the start of its line, so the wildcard form is not taken
    // for it.
    EXPECT_EQ(XftDpiOf("*Xft.dpi:\t192\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf(""), std::nullopt);
}

TEST(PixelSizeFrom, TheOptionAnywhereWithAWholeNumberFromOneToEight)
{
    using Args = std::vector<std::string_view>;
    // An absent option leaves the size unset; the loop below tells that apart from a wrong value,
    // which also gives an error text.
    EXPECT_EQ(PixelSizeFrom(Args {}).size, std::nullopt);
    EXPECT_EQ(PixelSizeFrom(Args { "-root" }).size, std::nullopt);
    EXPECT_EQ(PixelSizeFrom(Args { "-root", "-pixel-size", "3" }).size, 3);
    EXPECT_EQ(PixelSizeFrom(Args { "-pixel-size", "1", "-window-id", "0x2a" }).size, 1);
    // No value, below the range, above it, trailing letters, negative.
    for (Args wrong : { Args { "-pixel-size" }, Args { "-pixel-size", "0" }, Args { "-pixel-size", "9" },
                        Args { "-pixel-size", "2x" }, Args { "-pixel-size", "-2" } }) {
        PixelSizeRequest request = PixelSizeFrom(wrong);
        EXPECT_EQ(request.size, std::nullopt);
        EXPECT_NE(request.error, "") << wrong.size();
    }
}

// At scale 2 the platform's screen is half the display each way, and
// positions go between the two by doubling and halving, rounding down.
TEST(LayoutFromBounds, AtAScaleThePlatformsScreenIsTheDisplayDivided)
{
    // The second display's odd size tests the rounding: 1921 / 2 gives 960, so the cover is 1920 +
    // 960 = 2880 wide.
    std::vector<Rect> displays = { Rect::FromSize(0, 0, 3840, 2160), Rect::FromSize(3840, 0, 1921, 1081) };
    DisplayLayout layout = LayoutFromBounds(displays, 2);
    EXPECT_EQ(layout.display.width, 1920);
    EXPECT_EQ(layout.display.height, 1080);
    EXPECT_EQ(layout.cover, Rect::FromSize(0, 0, 1920 + 960, 1080));
    EXPECT_EQ(layout.ToSdl(Rect::FromSize(10, 20, 300, 200)), Rect::FromSize(20, 40, 600, 400));
    EXPECT_EQ(layout.FromSdl({ 21, 41 }), (Point { 10, 20 }));
    // Rounding goes down, not towards zero: -1 / 2 gives -1 and -3 / 2 gives -2. Plain integer
    // division would give 0 and -1, and positions on both sides of the origin would fall together.
    EXPECT_EQ(layout.FromSdl({ -1, -3 }), (Point { -1, -2 }));

    std::vector<Rect> leftOfPrimary = { Rect::FromSize(0, 0, 1920, 1080), Rect::FromSize(-1920, 0, 1920, 1080) };
    DisplayLayout left = LayoutFromBounds(leftOfPrimary, 2);
    EXPECT_EQ(left.cover, Rect::FromSize(-960, 0, 1920, 540));
    // Even sizes come back exactly: -960 doubles to -1920 and 540 to 1080.
    EXPECT_EQ(left.ToSdl(left.cover), Rect::FromSize(-1920, 0, 3840, 1080));
}

TEST(ScaledCursor, EachPixelAsASquareAndTheHotSpotAtItsCorner)
{
    // Width, height, hot spot x and y, then the pixels by rows: black and clear above, white and
    // black below.
    CursorImage arrow { 2, 2, 1, 0, { 0xFF000000, 0x00000000, 0xFFFFFFFF, 0xFF000000 } };
    CursorImage scaled = ScaledCursor(arrow, 3);
    EXPECT_EQ(scaled.width, 6);
    EXPECT_EQ(scaled.height, 6);
    // The hot spot is multiplied too: pixel 1 becomes the square from 3 to 5, and the spot is at
    // its first column.
    EXPECT_EQ(scaled.hotX, 3);
    EXPECT_EQ(scaled.hotY, 0);
    constexpr std::uint32_t b = 0xFF000000;  // black
    constexpr std::uint32_t c = 0x00000000;  // clear
    constexpr std::uint32_t w = 0xFFFFFFFF;  // white
    // A line here holds three rows of six pixels, the three copies of one source row.
    EXPECT_EQ(scaled.argb, (std::vector<std::uint32_t> {
                               b, b, b, c, c, c, b, b, b, c, c, c, b, b, b, c, c, c,
                               w, w, w, b, b, b, w, w, w, b, b, b, w, w, w, b, b, b,
                           }));
    EXPECT_EQ(ScaledCursor(arrow, 1).argb, arrow.argb);
    // One pixel where 2 by 2 needs four: the image comes back unscaled, with width 2 and not 4.
    CursorImage incomplete { 2, 2, 0, 0, { 0xFF000000 } };
    EXPECT_EQ(ScaledCursor(incomplete, 2).width, 2) << "an image without all its pixels is left to the pointer";
}

}  // namespace
}  // namespace platform
