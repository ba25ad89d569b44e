// Drawing text into a surface: where pixels change, what colour they take,
// and what is marked as changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Surface.h"
#include "tests/text/TextFixture.h"

namespace texttest {
namespace {

using platform::Font;
using platform::Pixel;
using platform::Rect;
using platform::Surface;

constexpr Pixel white = 0xFFFFFF;
constexpr Pixel grey = 0xC0C0C0;
constexpr Pixel black = 0x000000;
constexpr Pixel background = 0x123456;  // a colour no blend of black over it reaches by chance

// A filled surface with nothing marked as changed yet.
Surface Blank(int width, int height, Pixel fill)
{
    Surface surface(width, height, fill);
    // Drops the record of the fill, so that Changed() later reports the draw under test alone.
    surface.TakeChanged();
    return surface;
}

// One 8-bit channel: shift 16 is red, 8 green, 0 blue, so Channel(0x123456, 8) is 0x34.
int Channel(Pixel p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

// The rectangle holding every pixel that differs from the surface's fill.
Rect InkBounds(const Surface& surface, Pixel fill)
{
    // Stays equal to Rect {} when no pixel differs, which the tests for nothing drawn compare
    // against.
    Rect ink;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.At(x, y) != fill) ink = ink.Union(Rect::FromSize(x, y, 1, 1));
        }
    }
    return ink;
}

// Judges by green alone, which is enough for black on white, where the three channels are equal.
// The area is read as given, not cut to the surface.
int CountDarkPixels(const Surface& surface, const Rect& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += Channel(surface.At(x, y), 8) < 0x60;
    }
    return count;
}

using FontDrawTest = TextTest;

// The text box cut to the clip bounds both the ink and the changed mark. With the clip { 20, 8,
// 60, 14 } and text at (7, 5), nothing left of column 20 or above row 8 may change. The mark must
// be that whole rectangle, not just the part holding ink.
TEST_F(FontDrawTest, OnlyPixelsInsideTheClipAndTheLineBoxChange)
{
    struct Case {
        const char* text;
        Rect clip;
    };
    // The last text mixes descenders with accented capitals (Latin-1 bytes), the letters most
    // likely to reach past the line box at its bottom and top.
    const Case cases[] = {
        { "Polydra Setup", { 0, 0, 200, 40 } },       { "&Password Protected", { 20, 8, 60, 14 } },
        { "Change Password", { 0, 0, 30, 40 } },      { "The password is not correct.", { 45, 0, 200, 40 } },
        { "gjpqy|_\xC9\xC5\xD6", { 0, 0, 200, 40 } },
    };
    for (const Font* font : { &Helv8(), &SystemFont() }) {
        for (const Case& c : cases) {
            Surface surface = Blank(200, 40, background);
            const int x = 7;
            const int y = 5;
            font->Draw(surface, c.clip, x, y, c.text, black);
            const Rect box = Rect::FromSize(x, y, font->TextWidth(c.text), font->Height());
            const Rect allowed = box.Intersect(c.clip);
            const Rect ink = InkBounds(surface, background);
            EXPECT_FALSE(ink.IsEmpty()) << c.text;
            // Equal only if the intersection cuts nothing off, that is, if all ink lies inside the
            // allowed area.
            EXPECT_EQ(ink.Intersect(allowed), ink) << c.text;
            EXPECT_EQ(surface.Changed(), allowed) << c.text;
        }
    }
}

// The clip is larger than the surface, so the surface's own bounds must do the cutting. System
// text 16 pixels high at y = 10 would end at row 26 and is cut at 18; at x = -500 the text ends
// before column 0 and nothing is left.
TEST_F(FontDrawTest, TextAtTheSurfaceEdgesIsCutOffThere)
{
    const Font& font = SystemFont();
    for (const platform::Point at :
         { platform::Point { -6, -5 }, platform::Point { 30, 10 }, platform::Point { -500, 0 } }) {
        Surface surface = Blank(40, 18, background);
        font.Draw(surface, { -100, -100, 200, 200 }, at.x, at.y, "Polydra Setup", black);
        const Rect box = Rect::FromSize(at.x, at.y, font.TextWidth("Polydra Setup"), font.Height());
        EXPECT_EQ(surface.Changed(), box.Intersect(surface.Bounds()));
    }
}

TEST_F(FontDrawTest, TextFarOutsideTheSurfaceDrawsNothing)
{
    // Origins at the limits of int, where x plus a text width no longer fits an int. The lowest
    // value is written -2147483647 - 1 because 2147483648 is itself no int literal.
    for (const platform::Point at : { platform::Point { 2147483647, 0 }, platform::Point { 0, -2147483647 - 1 },
                                      platform::Point { -2147483647 - 1, 2147483647 } }) {
        Surface surface = Blank(40, 18, background);
        SystemFont().Draw(surface, surface.Bounds(), at.x, at.y, "Polydra Setup", black);
        EXPECT_TRUE(surface.Changed().IsEmpty());
        EXPECT_EQ(InkBounds(surface, background), Rect {});
    }
}

TEST_F(FontDrawTest, BlackOnWhiteGivesDarkPixelsAndGreysBetween)
{
    for (const Font* font : { &Helv8(), &SansSerif8(), &SystemFont() }) {
        Surface surface = Blank(30, 20, white);
        font->Draw(surface, surface.Bounds(), 2, 1, "I", black);
        const Rect box = Rect::FromSize(2, 1, font->TextWidth("I"), font->Height());
        // The upright of the "I" should give about one dark pixel in each row it crosses. Half the
        // ascent leaves room for the space above the letter: an ascent of 13 asks for 6.
        EXPECT_GE(CountDarkPixels(surface, box), font->Ascent() / 2);
        for (Pixel p : surface.Pixels()) {
            EXPECT_TRUE(Channel(p, 16) == Channel(p, 8) && Channel(p, 8) == Channel(p, 0));  // stays grey
        }
    }
}

// From grey 0xC0C0C0 to red 0xFF0000, red can only rise from 0xC0 while green and blue fall from
// it in step. At least one pixel must be covered fully and reach pure red.
TEST_F(FontDrawTest, ColouredTextBlendsTowardItsColourOnGrey)
{
    const Font& font = Helv8();
    Surface surface = Blank(120, 20, grey);
    font.Draw(surface, surface.Bounds(), 0, 0, "Change Password", 0xFF0000);
    bool fullRed = false;
    for (Pixel p : surface.Pixels()) {
        EXPECT_GE(Channel(p, 16), 0xC0);
        EXPECT_LE(Channel(p, 8), 0xC0);
        EXPECT_EQ(Channel(p, 8), Channel(p, 0));
        fullRed = fullRed || p == 0xFF0000;
    }
    EXPECT_TRUE(fullRed);
}

TEST_F(FontDrawTest, DrawingIsTheSameEveryTime)
{
    const Font& font = Helv8();
    Surface first = Blank(160, 16, grey);
    font.Draw(first, first.Bounds(), 1, 1, "The password is not correct.", black);
    for (int i = 0; i < 3; ++i) {
        // A fresh surface each time, since blending depends on what lies beneath. The font object
        // is the same throughout, so nothing it keeps from one draw may alter the next.
        Surface again = Blank(160, 16, grey);
        font.Draw(again, again.Bounds(), 1, 1, "The password is not correct.", black);
        EXPECT_EQ(again.Pixels(), first.Pixels());
    }
}

// 0xE9 is e with an acute accent in Latin-1. Both letters share an origin, so their bottoms must
// match, while the accent has to start at least two rows higher: with a plain top at row 6, at row
// 4 or above.
TEST_F(FontDrawTest, AnAccentedLetterDrawsItsAccentAboveTheLetter)
{
    const Font& font = Helv8();
    Surface plain = Blank(20, 16, white);
    Surface accented = Blank(20, 16, white);
    font.Draw(plain, plain.Bounds(), 2, 0, "e", black);
    font.Draw(accented, accented.Bounds(), 2, 0, "\xE9", black);
    const Rect plainInk = InkBounds(plain, white);
    const Rect accentedInk = InkBounds(accented, white);
    ASSERT_FALSE(plainInk.IsEmpty());
    EXPECT_LT(accentedInk.top, plainInk.top - 1);
    EXPECT_EQ(accentedInk.bottom, plainInk.bottom);
}

TEST_F(FontDrawTest, EmptyOrControlOnlyTextDrawsNothing)
{
    // The length 3 is given because the string begins with a zero byte, which would otherwise end
    // it at once.
    for (const std::string& text : { std::string(), std::string("\t\r\n"), std::string("\0\x1B\x7F", 3) }) {
        Surface surface = Blank(40, 20, grey);
        SystemFont().Draw(surface, surface.Bounds(), 3, 2, text, black);
        EXPECT_EQ(InkBounds(surface, grey), Rect {});
        EXPECT_TRUE(surface.Changed().IsEmpty());
    }
}

TEST_F(FontDrawTest, AnEmptyClipDrawsNothing)
{
    Surface surface = Blank(40, 20, grey);
    Helv8().Draw(surface, {}, 0, 0, "Polydra", black);
    // This clip is inside out (left 10, right 5) and must count as empty, not be turned round.
    Helv8().Draw(surface, { 10, 10, 5, 30 }, 0, 0, "Polydra", black);
    EXPECT_EQ(InkBounds(surface, grey), Rect {});
    EXPECT_TRUE(surface.Changed().IsEmpty());
}

TEST_F(FontDrawTest, ControlBytesLeaveTheRestWhereItWouldBe)
{
    const Font& font = Helv8();
    Surface plain = Blank(120, 16, white);
    Surface withControls = Blank(120, 16, white);
    font.Draw(plain, plain.Bounds(), 1, 1, "Old Password", black);
    // The bytes \t, \x01 and \r must neither draw nor move the letters after them. The \x01 escape
    // stops at "w" because that is no hex digit.
    font.Draw(withControls, withControls.Bounds(), 1, 1, "Old\t Pass\x01word\r", black);
    EXPECT_EQ(withControls.Pixels(), plain.Pixels());
}

TEST_F(FontDrawTest, MeasuringAndDrawingAgreeWhenTextIsDrawnInPieces)
{
    const Font& font = Helv8();
    Surface whole = Blank(200, 16, white);
    Surface pieces = Blank(200, 16, white);
    font.Draw(whole, whole.Bounds(), 3, 1, "Pass word", black);
    font.Draw(pieces, pieces.Bounds(), 3, 1, "Pass ", black);
    // The second piece starts at 3 plus the measured width of the first, trailing space included.
    // The pictures match only if TextWidth is exactly the distance Draw advances.
    font.Draw(pieces, pieces.Bounds(), 3 + font.TextWidth("Pass "), 1, "word", black);
    EXPECT_EQ(pieces.Pixels(), whole.Pixels());
}

}  // namespace
}  // namespace texttest
