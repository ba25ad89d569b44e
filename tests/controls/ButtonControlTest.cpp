/*
 * Tests the BUTTON window class from outside. The tests make real controls through the fixture,
 * feed them mouse and key input, and compare the WM_COMMAND notices recorded by the parent, the
 * answers to button messages and the pixels on the screen. The input helpers run the message loop
 * before they return, so results can be read right after them; after a message sent directly, a
 * Pump has to come before its painting is read.
 */
#include <vector>

#include "platform/window/WindowConstants.h"
#include "tests/controls/ControlsFixture.h"

namespace controlstest {
namespace {

constexpr DWORD pushStyle = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD radioStyle = WS_TABSTOP | BS_AUTORADIOBUTTON;

class ButtonControlTest : public ControlsFixture {
protected:
    static LRESULT Check(HWND button) { return Send(button, BM_GETCHECK); }
    // Counts only BN_CLICKED among the codes this window sent, matched by handle, so other buttons
    // and other notices of the same button do not add to it.
    static int Clicks(HWND button)
    {
        int count = 0;
        for (WORD code : CodesFrom(button)) count += code == BN_CLICKED ? 1 : 0;
        return count;
    }
};

TEST_F(ButtonControlTest, ClickReleasedInsideNotifiesTheParent)
{
    HWND button = Make("BUTTON", pushStyle, 10, 10, 80, 24, 105, "&Set Password...");
    Click(button);
    // Stops the test on a wrong count, because the lines below index the first notice. Exactly one
    // also means that taking the focus by the click sends no notice of its own.
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].id, 105);
    EXPECT_EQ(notifications[0].code, BN_CLICKED);
    EXPECT_EQ(notifications[0].control, button);
    EXPECT_EQ(GetFocus(), button);
}

TEST_F(ButtonControlTest, PressedWhileTheMouseIsHeldAndNoClickWhenReleasedOutside)
{
    HWND button = Make("BUTTON", pushStyle, 10, 10, 80, 24, 1, "OK");
    const std::uint32_t raised = PixelAt(button, 1, 1);
    EXPECT_EQ(raised, 0xFFFFFFu);  // the white top-left edge
    PressAt(button, 40, 12);
    EXPECT_EQ(PixelAt(button, 1, 1), 0x808080u);
    EXPECT_EQ(Send(button, BM_GETSTATE) & 0x4, 0x4);
    // x = 200 lies past the width of 80, yet the button must still get the move: it holds the
    // mouse capture from the press until the release, and the last check confirms that it gives it
    // up.
    MoveTo(button, 200, 12);  // outside: raised again
    EXPECT_EQ(PixelAt(button, 1, 1), raised);
    ReleaseAt(button, 200, 12);
    EXPECT_EQ(Clicks(button), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonControlTest, SpaceClicksTheFocusedButton)
{
    HWND button = Make("BUTTON", pushStyle, 10, 10, 80, 24, 2, "Cancel");
    SetFocus(button);
    KeyDown(VK_SPACE, ' ');
    EXPECT_EQ(Clicks(button), 0);
    EXPECT_EQ(PixelAt(button, 1, 1), 0x808080u);  // pressed until the key comes up
    KeyUp(VK_SPACE);
    EXPECT_EQ(Clicks(button), 1);
}

TEST_F(ButtonControlTest, AutoRadioButtonsOfAGroupActAsOneChoice)
{
    // WS_GROUP begins a group that runs to the next control with that style, so the order of
    // creation makes two groups here: Fixed with Random, and Lines with Dots.
    HWND fixed = Make("BUTTON", radioStyle | WS_GROUP, 10, 10, 80, 16, 121, "&Fixed:");
    HWND random = Make("BUTTON", radioStyle, 10, 30, 80, 16, 122, "&Random");
    HWND lines = Make("BUTTON", radioStyle | WS_GROUP, 100, 10, 80, 16, 124, "&Lines");
    HWND dots = Make("BUTTON", radioStyle, 100, 30, 80, 16, 125, "&Dots");
    Send(random, BM_SETCHECK, BST_CHECKED);
    Send(lines, BM_SETCHECK, BST_CHECKED);

    Click(fixed);
    EXPECT_EQ(Check(fixed), BST_CHECKED);
    EXPECT_EQ(Check(random), BST_UNCHECKED);
    EXPECT_EQ(Check(lines), BST_CHECKED);  // another group
    Click(fixed);                          // a second click keeps it checked
    EXPECT_EQ(Check(fixed), BST_CHECKED);
    Click(dots);
    EXPECT_EQ(Check(lines), BST_UNCHECKED);
    EXPECT_EQ(Check(dots), BST_CHECKED);
    EXPECT_EQ(Check(fixed), BST_CHECKED);
    // The second click on Fixed notifies the parent too, though it changes no check.
    EXPECT_EQ(Clicks(fixed), 2);
    EXPECT_EQ(Clicks(dots), 1);
}

TEST_F(ButtonControlTest, FocusByAnArrowKeyChecksAnAutoRadioButton)
{
    HWND alpha = Make("BUTTON", radioStyle | WS_GROUP, 10, 10, 80, 16, 1, "Alpha");
    HWND beta = Make("BUTTON", radioStyle, 10, 30, 80, 16, 2, "Beta");
    Send(alpha, BM_SETCHECK, BST_CHECKED);
    SetFocus(beta);  // focus without an arrow key: nothing changes
    EXPECT_EQ(Check(beta), BST_UNCHECKED);
    SetFocus(alpha);
    // No dialog is set in this test, so Down itself moves nothing and the test moves the focus by
    // hand while the key is held.
    KeyDown(VK_DOWN);
    SetFocus(beta);  // while Down is held, as the dialog moves it
    KeyUp(VK_DOWN);
    EXPECT_EQ(Check(beta), BST_CHECKED);
    EXPECT_EQ(Check(alpha), BST_UNCHECKED);
    EXPECT_EQ(Clicks(beta), 1);
}

TEST_F(ButtonControlTest, AutoCheckBoxTogglesByClickAndSpace)
{
    HWND box = Make("BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 10, 140, 24, 104, "&Password Protected");
    Click(box);
    EXPECT_EQ(Check(box), BST_CHECKED);
    Key(VK_SPACE, ' ');
    EXPECT_EQ(Check(box), BST_UNCHECKED);
    // Sets the check without a click: the final count is still the 2 of the mouse and the Space
    // key.
    Send(box, BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(Check(box), BST_CHECKED);
    EXPECT_EQ(Clicks(box), 2);
}

TEST_F(ButtonControlTest, CheckMarkAndRadioDotShowTheCheck)
{
    HWND box = Make("BUTTON", BS_AUTOCHECKBOX, 10, 10, 100, 13, 1, "");
    HWND radio = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 100, 12, 2, "");
    EXPECT_EQ(PixelAt(box, 6, 6), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(radio, 6, 6), 0xFFFFFFu);
    Send(box, BM_SETCHECK, BST_CHECKED);
    Send(radio, BM_SETCHECK, BST_CHECKED);
    Pump();
    EXPECT_EQ(PixelAt(box, 6, 6), 0x000000u);
    EXPECT_EQ(PixelAt(radio, 6, 6), 0x000000u);
}

TEST_F(ButtonControlTest, DialogCodesByKind)
{
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const std::vector<Case> cases = {
        { BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON },
        { BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON },
        { BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
        { BS_AUTOCHECKBOX, DLGC_BUTTON },
        { BS_GROUPBOX, DLGC_STATIC },
    };
    for (const Case& c : cases) {
        HWND button = Make("BUTTON", c.style, 10, 10, 80, 20, 1, "x");
        EXPECT_EQ(Send(button, WM_GETDLGCODE), c.code) << c.style;
        // The cases share one place and one id, so each button is destroyed before the next is
        // made.
        DestroyWindow(button);
    }
}

TEST_F(ButtonControlTest, SetStyleSwitchesTheDefaultLook)
{
    HWND button = Make("BUTTON", BS_PUSHBUTTON, 10, 10, 80, 24, 1, "OK");
    EXPECT_EQ(PixelAt(button, 1, 10), 0xFFFFFFu);  // raised edge inside a thin border
    Send(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & 0xF, static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(Send(button, WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(PixelAt(button, 1, 10), 0x000000u);  // the thick black border
    // BM_SETSTYLE may replace only the button kind in the low four bits; the other window styles,
    // such as WS_VISIBLE, must survive.
    EXPECT_NE(GetWindowLong(button, GWL_STYLE) & WS_VISIBLE, 0);
    Send(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(PixelAt(button, 1, 10), 0xFFFFFFu);
}

TEST_F(ButtonControlTest, TheFocusedButtonShowsAFocusRectangleAroundItsText)
{
    HWND button = Make("BUTTON", BS_PUSHBUTTON, 10, 10, 80, 24, 1, "OK");
    HWND other = Make("BUTTON", BS_PUSHBUTTON, 10, 50, 80, 24, 2, "Other");
    auto pixels = [&] {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 80; ++x) all.push_back(PixelAt(button, x, y));
        }
        return all;
    };
    const std::vector<std::uint32_t> unfocused = pixels();
    SetFocus(button);
    Pump();
    const std::vector<std::uint32_t> focused = pixels();
    int changed = 0;
    // Pixels are stored row by row, 80 to a row, so index 850 is x = 850 % 80 = 50 and y = 850 /
    // 80 = 10.
    for (std::size_t i = 0; i < focused.size(); ++i) {
        if (focused[i] == unfocused[i]) continue;
        ++changed;
        const int x = static_cast<int>(i % 80);
        const int y = static_cast<int>(i / 80);
        EXPECT_TRUE(x > 20 && x < 60 && y > 2 && y < 21) << x << "," << y;  // near the text, inside the edges
    }
    // Without a lower limit the loop above would also pass if nothing were drawn at all.
    EXPECT_GT(changed, 10);
    SetFocus(other);
    Pump();
    EXPECT_EQ(pixels(), unfocused);
}

TEST_F(ButtonControlTest, GroupBoxTakesNoClickAndLetsItThroughToWhatItHolds)
{
    HWND group = Make("BUTTON", BS_GROUPBOX, 5, 5, 200, 100, -1, "Password Options");
    HWND box = Make("BUTTON", BS_AUTOCHECKBOX, 20, 30, 120, 20, 104, "&Password Protected");
    // Point 5, 50 of the group is 10, 55 in the host, left of and below the check box, which
    // covers 20 to 140 across and 30 to 50 down.
    ClickAt(group, 5, 50);  // inside the frame, over nothing
    EXPECT_TRUE(notifications.empty());
    EXPECT_NE(GetFocus(), group);
    Click(box);
    EXPECT_EQ(Check(box), BST_CHECKED);
    EXPECT_EQ(Send(group, WM_NCHITTEST), HTTRANSPARENT);
}

TEST_F(ButtonControlTest, DisabledButtonsTakeNoInput)
{
    HWND button = Make("BUTTON", pushStyle | WS_DISABLED, 10, 10, 80, 24, 1, "OK");
    HWND box = Make("BUTTON", BS_AUTOCHECKBOX | WS_DISABLED, 10, 50, 80, 24, 2, "Box");
    Click(button);
    Click(box);
    // Sent straight to the window, since queued keys go to the focus, which a disabled button did
    // not get from the click.
    Send(button, WM_KEYDOWN, VK_SPACE);
    Send(button, WM_KEYUP, VK_SPACE);
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(Check(box), BST_UNCHECKED);
    EnableWindow(box, TRUE);
    Click(box);
    EXPECT_EQ(Check(box), BST_CHECKED);
}

}  // namespace
}  // namespace controlstest
