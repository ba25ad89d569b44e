// What the display's own world does to the windows: a window manager moving
// a window, another program taking the keyboard, displays changing size.

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::InputEvent;
using platform::Rect;

class DesktopChangeTest : public WindowFixture {
protected:
    // The id by which the backend knows a shown top-level window.
    std::uint32_t IdOf(const Rect& rect) const
    {
        for (const platform::TopLevelView& view : backend.presents.back().windows) {
            if (view.screenRect == rect) return view.id;
        }
        return 0;
    }

    static InputEvent Event(InputEvent::Kind kind, std::uint32_t windowId = 0)
    {
        InputEvent event;
        event.kind = kind;
        event.windowId = windowId;
        return event;
    }
};

// Placed elsewhere by a window manager, the window is where the user sees it:
// it learns of the move, and a click there reaches the same client point.
TEST_F(DesktopChangeTest, AWindowManagersMoveIsFollowed)
{
    const Rect placed = Rect::FromSize(100, 50, 200, 100);
    HWND window = Popup(placed);
    Pump();
    InputEvent moved = Event(InputEvent::Kind::WindowPlaced, IdOf(placed));
    ASSERT_NE(moved.windowId, 0u);
    moved.position = { 300, 250 };
    backend.Queue(moved);
    backend.Queue(Press(310, 255));
    Pump();

    RECT rect {};
    GetWindowRect(window, &rect);
    EXPECT_EQ((Rect { rect.left, rect.top, rect.right, rect.bottom }), Rect::FromSize(300, 250, 200, 100));
    std::vector<Logged> move = Log().Of(window, WM_MOVE);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].lParam, MAKELPARAM(300, 250));
    std::vector<Logged> press = Log().Of(window, WM_LBUTTONDOWN);
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].lParam, MAKELPARAM(10, 5));
}

// Another program takes the keyboard: the active window is deactivated and
// its focused child loses the focus; brought forward again, it is active.
TEST_F(DesktopChangeTest, AnotherProgramTakingTheKeyboardDeactivatesTheProgram)
{
    const Rect placed = Rect::FromSize(100, 50, 200, 100);
    HWND window = Popup(placed);
    HWND child = Child(window, { 10, 10, 50, 30 }, 7);
    SetFocus(child);
    Pump();
    ASSERT_EQ(GetActiveWindow(), window);
    std::uint32_t id = IdOf(placed);
    Log().Clear();

    backend.Queue(Event(InputEvent::Kind::Deactivate));
    Pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Log().Count(child, WM_KILLFOCUS), 1);
    std::vector<Logged> activate = Log().Of(window, WM_ACTIVATE);
    ASSERT_EQ(activate.size(), 1u);
    EXPECT_EQ(LOWORD(activate[0].wParam), WA_INACTIVE);
    EXPECT_EQ(Log().Count(window, WM_ACTIVATEAPP), 1);

    backend.Queue(Event(InputEvent::Kind::ActivateWindow, id));
    Pump();
    EXPECT_EQ(GetActiveWindow(), window);
}

// The displays grow: the popup over the whole desktop is sized over the new
// one at once; other windows stay; the screen measures are the new ones.
TEST_F(DesktopChangeTest, APopupOverTheDesktopFollowsTheDisplays)
{
    HWND saver = Popup({ 0, 0, 640, 480 }, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    HWND dialog = Popup(Rect::FromSize(100, 50, 200, 100), WS_POPUP | WS_VISIBLE, saver);
    Pump();

    backend.display.width = 800;
    backend.display.height = 600;
    backend.display.desktop = { -320, 0, 800, 600 };
    backend.Queue(Event(InputEvent::Kind::DisplaysChanged));
    Pump();
    RECT rect {};
    GetWindowRect(saver, &rect);
    EXPECT_EQ((Rect { rect.left, rect.top, rect.right, rect.bottom }), (Rect { -320, 0, 800, 600 }));
    EXPECT_EQ(Log().Count(saver, WM_SIZE), 1);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ((Rect { rect.left, rect.top, rect.right, rect.bottom }), Rect::FromSize(100, 50, 200, 100));
    GetWindowRect(GetDesktopWindow(), &rect);
    EXPECT_EQ((Rect { rect.left, rect.top, rect.right, rect.bottom }), (Rect { -320, 0, 800, 600 }));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);

    RunToQuit();  // presents, then the session ends
    const PresentRecord& last = backend.presents.back();
    EXPECT_EQ(last.screen.Width(), 800);
    EXPECT_EQ(last.screen.Height(), 600);
    EXPECT_EQ(ScreenPixel(700, 500), platform::Pixel { 0x0000FF }) << "the saver's new part is not shown";
}

}  // namespace
}  // namespace windowtest
