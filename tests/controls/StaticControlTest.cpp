/*
 * Tests the static control mostly by what it paints: each test creates labels, icons or frames in
 * the grey host window and reads their pixels back. Colours reduces an area to the set of colours
 * in it, so black stands for text and a set holding only the face colour for nothing drawn. After
 * a change of text or state, Pump must run before pixels are read, because painting is delivered
 * as a message.
 */
#include <set>

#include "platform/controls/ControlText.h"
#include "platform/window/WindowConstants.h"
#include "tests/controls/ControlsFixture.h"

namespace controlstest {
namespace {

constexpr std::uint32_t faceColour = 0xC0C0C0;

class StaticControlTest : public ControlsFixture {
protected:
    // The colours a window's client area shows.
    static std::set<std::uint32_t> Colours(HWND window, int top = 0, int bottom = -1)
    {
        RECT client {};
        GetClientRect(window, &client);
        // A negative bottom means down to the end of the client area; otherwise rows from top up
        // to but not including bottom are read.
        if (bottom < 0) bottom = client.bottom;
        std::set<std::uint32_t> colours;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < client.right; ++x) colours.insert(PixelAt(window, x, y));
        }
        return colours;
    }
    static int TextHeight(HWND window)
    {
        // The height of one line in the window's own font, used to pick out single lines of
        // wrapped text.
        return platform::ControlText(reinterpret_cast<HFONT>(Send(window, WM_GETFONT))).Height();
    }
};

TEST_F(StaticControlTest, TextIsBlackOnTheFaceAndGreyWhenDisabled)
{
    HWND enabled = Make("STATIC", SS_LEFT, 10, 10, 100, 20, 103, "Password:");
    HWND disabled = Make("STATIC", SS_LEFT | WS_DISABLED, 10, 40, 100, 20, 100, "Password:");
    EXPECT_TRUE(Colours(enabled).count(0x000000));
    EXPECT_TRUE(Colours(enabled).count(faceColour));
    // Disabled text must have no black at all, so it is drawn in grey instead of being painted
    // over black.
    EXPECT_FALSE(Colours(disabled).count(0x000000));
    EXPECT_TRUE(Colours(disabled).count(0x808080));
    EnableWindow(disabled, TRUE);
    Pump();
    EXPECT_TRUE(Colours(disabled).count(0x000000));
}

TEST_F(StaticControlTest, LeftTextWrapsAtWordsOntoFurtherLines)
{
    HWND text = Make("STATIC", SS_LEFT, 10, 10, 120, 80, -1,
                     "The screen saver you are using is password protected.  You must type in the password.");
    const int line = TextHeight(text);
    // Rows from two to three line heights are the third line, which has ink only if the text
    // wrapped at least twice.
    EXPECT_TRUE(Colours(text, line * 2, line * 3).count(0x000000));  // the third line has ink
    HWND single = Make("STATIC", SS_LEFT, 150, 10, 120, 80, -1, "Short");
    // One short word needs a single line, so everything below it is plain face.
    EXPECT_EQ(Colours(single, line, 80), std::set<std::uint32_t> { faceColour });
}

TEST_F(StaticControlTest, CentredTextLiesInTheMiddle)
{
    HWND text = Make("STATIC", SS_CENTER, 10, 10, 200, 20, 2, "Polydra");
    // The bounds start at opposite extremes so the first black pixel sets both. With no ink they
    // would stay crossed and fail the check after the loop.
    int left = 200;
    int right = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (PixelAt(text, x, y) == 0x000000) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LT(left, right);
    // Text centred in 200 pixels has left and right edges that add up to about 200; a sum off by 8
    // means a centre off by 4.
    EXPECT_NEAR(left + right, 200, 8);  // ink, not advance widths: a few pixels either way
}

TEST_F(StaticControlTest, MnemonicsAreUnderlinedUnlessNoPrefix)
{
    // The three labels differ only in the ampersand and SS_NOPREFIX, so comparing them pixel by
    // pixel isolates the effect of the prefix.
    HWND marked = Make("STATIC", SS_LEFT, 10, 10, 100, 20, 1, "&Old Password:");
    HWND plain = Make("STATIC", SS_LEFT, 10, 40, 100, 20, 2, "Old Password:");
    HWND literal = Make("STATIC", SS_LEFT | SS_NOPREFIX, 10, 70, 100, 20, 3, "&Old Password:");
    int differ = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) differ += PixelAt(marked, x, y) != PixelAt(plain, x, y) ? 1 : 0;
    }
    EXPECT_GT(differ, 0);   // the underline
    // An underline below one letter changes only a few pixels, while text shifted by a drawn "&"
    // changes many more.
    EXPECT_LT(differ, 20);  // and nothing else
    int literalDiffer = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) literalDiffer += PixelAt(literal, x, y) != PixelAt(plain, x, y) ? 1 : 0;
    }
    EXPECT_GT(literalDiffer, differ);  // "&" drawn as a character shifts the text
}

TEST_F(StaticControlTest, SetTextRepaints)
{
    HWND text = Make("STATIC", SS_LEFT, 10, 10, 100, 20, 1, "");
    // The empty label shows only the face, so black found later must come from the new text.
    EXPECT_EQ(Colours(text), std::set<std::uint32_t> { faceColour });
    SendMessage(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Now"));
    Pump();
    EXPECT_TRUE(Colours(text).count(0x000000));
    EXPECT_EQ(TextOf(text), "Now");
}

TEST_F(StaticControlTest, IconNamedByNumberTakesTheIconsSizeAndShowsIt)
{
    HWND icon = Make("STATIC", SS_ICON, 10, 10, 16, 16, 108, "#32515");
    RECT client {};
    GetClientRect(icon, &client);
    // The control was made 16 by 16 and takes the icon's 32 by 32 instead.
    EXPECT_EQ(client.right, 32);
    EXPECT_EQ(client.bottom, 32);
    // More than two colours rules out an empty area or plain text on the face.
    EXPECT_GT(Colours(icon).size(), 2u);
    HWND unknown = Make("STATIC", SS_ICON, 60, 10, 16, 16, 109, "NOSUCHICON");
    // An icon name that is not found leaves the area blank.
    EXPECT_EQ(Colours(unknown), std::set<std::uint32_t> { faceColour });
}

TEST_F(StaticControlTest, GreyFrameIsAGreyOutlineWithoutText)
{
    HWND frame = Make("STATIC", SS_GRAYFRAME | WS_DISABLED | WS_GROUP, 10, 10, 80, 20, 104, "");
    EXPECT_EQ(PixelAt(frame, 0, 0), 0x808080u);
    // The last pixel of an 80 by 20 control, so the outline reaches the far corner as well.
    EXPECT_EQ(PixelAt(frame, 79, 19), 0x808080u);
    EXPECT_EQ(PixelAt(frame, 40, 10), faceColour);  // the host's face shows inside
    EXPECT_EQ(TextOf(frame), "");
}

TEST_F(StaticControlTest, NeitherFocusNorClicks)
{
    HWND text = Make("STATIC", SS_LEFT, 10, 10, 100, 20, 1, "Label");
    EXPECT_EQ(Send(text, WM_GETDLGCODE), DLGC_STATIC);
    EXPECT_EQ(Send(text, WM_NCHITTEST), HTTRANSPARENT);
    // The button has the same rectangle as the label, so only the label's HTTRANSPARENT answer
    // lets the click reach it.
    HWND under = Make("BUTTON", BS_PUSHBUTTON, 10, 10, 100, 20, 2, "Under");
    Click(text);  // passes through to the button beneath
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].control, under);
}

}  // namespace
}  // namespace controlstest
