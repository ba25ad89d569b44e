// Input events become the system's messages: where they go, what they carry.

#include "platform/window/WindowConstants.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::KeyModifiers;
using platform::MouseButton;
using platform::Rect;

constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

// The coordinates are signed 16-bit halves. A captured move to client x -94 arrives as 0xFFA2, and
// without the cast to short it would read as 65442.
int LowX(LPARAM lParam)
{
    return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}
int HighY(LPARAM lParam)
{
    return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}

class InputTest : public WindowFixture {
protected:
    // A captioned dialog-framed window at (100, 50): its client area starts at (104, 72).
    HWND Dialog(HWND owner = nullptr) { return Popup(Rect::FromSize(100, 50, 300, 200), dialogStyle, owner); }

    // Picks out mouse and keyboard input by ranges of message numbers, so the logged WM_CHAR and
    // WM_SYSCHAR count as well. Mouse messages for the frame and caption lie outside both ranges.
    // A null window takes the input of all windows, which lets a test show that nobody got
    // anything.
    std::vector<Logged> Input(HWND window) const
    {
        std::vector<Logged> input;
        for (const Logged& entry : MessageLog::Current().Entries()) {
            bool mouse = entry.message >= WM_MOUSEMOVE && entry.message <= WM_MBUTTONUP;
            bool keys = entry.message >= WM_KEYDOWN && entry.message <= WM_SYSCHAR;
            if ((window == nullptr || entry.window == window) && (mouse || keys)) input.push_back(entry);
        }
        return input;
    }
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndButtonFlags)
{
    HWND window = Dialog();
    Pump();
    // The client area starts at (104, 72), so this point arrives as (26, 18).
    backend.Queue(MoveTo(130, 90));
    backend.Queue(Press(131, 91));
    // Moved with the left button held, so the message must carry MK_LBUTTON. The flags give the
    // state after each event: the release below no longer has the flag, and the right press has
    // only its own.
    backend.Queue(MoveTo(140, 95));
    backend.Queue(Release(140, 95));
    backend.Queue(Press(150, 100, MouseButton::Right));
    Pump();

    std::vector<Logged> input = Input(window);
    ASSERT_EQ(input.size(), 5u);
    EXPECT_EQ(input[0].message, UINT { WM_MOUSEMOVE });
    EXPECT_EQ(LowX(input[0].lParam), 26);
    EXPECT_EQ(HighY(input[0].lParam), 18);
    EXPECT_EQ(input[0].wParam, WPARAM { 0 });
    EXPECT_EQ(input[1].message, UINT { WM_LBUTTONDOWN });
    EXPECT_EQ(input[1].wParam, MK_LBUTTON);
    EXPECT_EQ(input[2].message, UINT { WM_MOUSEMOVE });
    EXPECT_EQ(input[2].wParam, MK_LBUTTON);
    EXPECT_EQ(input[3].message, UINT { WM_LBUTTONUP });
    EXPECT_EQ(input[3].wParam, WPARAM { 0 });
    EXPECT_EQ(input[4].message, UINT { WM_RBUTTONDOWN });
    EXPECT_EQ(input[4].wParam, MK_RBUTTON);
    POINT at {};
    // The position comes from the events handled so far. The backend's own pointer field still
    // holds its starting value, since queueing an event does not touch it.
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 150);
    EXPECT_EQ(at.y, 100);
}

TEST_F(InputTest, CaptureTakesTheMouseEverywhereAndTheEmptyDesktopGetsNothing)
{
    HWND window = Dialog();
    HWND child = Child(window, { 10, 10, 60, 40 }, 5);
    Pump();
    backend.Queue(MoveTo(20, 20));             // over no window
    backend.Queue(MoveTo(104 + 20, 72 + 15));  // over the child
    Pump();
    // Counted over all windows: the move over the desktop went nowhere, and the move over the
    // child was not also given to its parent.
    ASSERT_EQ(Input(nullptr).size(), 1u);
    EXPECT_EQ(Input(child).size(), 1u);
    EXPECT_EQ(LowX(Input(child)[0].lParam), 10);
    EXPECT_EQ(HighY(Input(child)[0].lParam), 5);

    // SetCapture returns the window that held the capture before, here none.
    EXPECT_EQ(SetCapture(child), nullptr);
    backend.Queue(MoveTo(20, 30));
    Pump();
    ASSERT_EQ(Input(child).size(), 2u);
    // The child's client area starts at (114, 82) on the screen, so a captured move to (20, 30)
    // gives the negative coordinates -94 and -52.
    EXPECT_EQ(LowX(Input(child)[1].lParam), 20 - 114);
    EXPECT_EQ(HighY(Input(child)[1].lParam), 30 - 82);
    EXPECT_EQ(GetCapture(), child);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateIntoCharacters)
{
    HWND window = Dialog();
    HWND field = Child(window, { 10, 10, 60, 40 }, 5);
    Pump();
    SetFocus(field);
    backend.Queue(KeyDown('A', 'a'));
    backend.Queue(KeyUp('A'));
    // No shift key event is queued. The first modifier flag alone must make VK_SHIFT read as held
    // below. B is never released, so it stays down too.
    backend.Queue(KeyDown('B', 'B', KeyModifiers { true, false, false }));
    Pump();

    // All three key events were queued together, yet each character follows its own WM_KEYDOWN:
    // the translated character is delivered before the next key event is.
    std::vector<UINT> expected { WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR };
    EXPECT_EQ(Log().Messages(field, { WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR }), expected);
    std::vector<Logged> chars = Log().Of(field, WM_CHAR);
    EXPECT_EQ(chars[0].wParam, WPARAM { 'a' });
    EXPECT_EQ(chars[1].wParam, WPARAM { 'B' });
    EXPECT_EQ(Log().Of(field, WM_KEYDOWN)[0].wParam, WPARAM { 'A' });
    EXPECT_TRUE(Input(window).empty());
    // GetKeyState sets the high bit of a short for a key that is down, so a held key reads as
    // negative.
    EXPECT_LT(GetKeyState('B'), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState('A'), 0);

    // Without a focus the keys go to the active window.
    SetFocus(nullptr);
    backend.Queue(KeyDown(VK_ESCAPE, 27));
    Pump();
    EXPECT_EQ(Log().Count(window, WM_KEYDOWN), 1);
    EXPECT_EQ(Log().Count(window, WM_CHAR), 1);
}

TEST_F(InputTest, AltGivesSystemKeys)
{
    HWND window = Dialog();
    Pump();
    // The third flag is Alt. It has to be set on every key event sent while Alt is held, because
    // each event carries its own modifiers.
    KeyModifiers alt { false, false, true };
    backend.Queue(KeyDown(VK_MENU, 0, alt));
    backend.Queue(KeyDown('S', 's', alt));
    backend.Queue(KeyUp('S', alt));
    // The release of Alt itself comes with no modifiers left, but it must still arrive as
    // WM_SYSKEYUP, and VK_MENU must read as up afterwards.
    backend.Queue(KeyUp(VK_MENU));
    Pump();
    std::vector<UINT> expected { WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP };
    EXPECT_EQ(Log().Messages(window, { WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR }),
              expected);
    EXPECT_EQ(Log().Of(window, WM_SYSCHAR)[0].wParam, WPARAM { 's' });
    // Bit 29 of lParam is the context code, set while Alt is down. Entry 0 is the Alt key itself,
    // entry 1 is the S.
    EXPECT_NE(Log().Of(window, WM_SYSKEYDOWN)[1].lParam & (LPARAM { 1 } << 29), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);

    // Alt+F4 closes the top-level window, also from a child with the focus.
    HWND child = Child(window, { 10, 10, 60, 40 }, 5);
    SetFocus(child);
    backend.Queue(KeyDown(VK_F4, 0, alt));
    Pump();
    EXPECT_EQ(Log().Of(window, WM_SYSCOMMAND).at(0).wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputTest, ADisabledWindowAndEverythingInsideItGetNoInput)
{
    HWND window = Dialog();
    HWND child = Child(window, { 10, 10, 60, 40 }, 5);
    Pump();
    SetFocus(child);
    // EnableWindow returns whether the window was disabled before the call, so it gives FALSE here
    // and TRUE when the window is enabled again below.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(Log().Of(window, WM_ENABLE).back().wParam, WPARAM { FALSE });
    EXPECT_EQ(GetFocus(), child) << "the focus stays on the child until the activation moves on";

    // The focus is still on the child, which is not disabled itself; the key is dropped because
    // the child's parent is.
    backend.Queue(KeyDown('A', 'a'));
    backend.Queue(MoveTo(150, 150));
    backend.Queue(Press(120, 85));  // over the child
    Pump();
    EXPECT_TRUE(Input(nullptr).empty());

    EXPECT_TRUE(EnableWindow(window, TRUE));
    // The same point as before, (6, 3) inside the child, now gets through, so only the disabled
    // parent had stopped it.
    backend.Queue(Press(120, 85));
    Pump();
    EXPECT_EQ(Log().Count(child, WM_LBUTTONDOWN), 1);

    // A disabled window cannot keep the focus itself.
    SetFocus(child);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, BehindAModalDialogTheOwnerGetsNothingAndTheDialogEverything)
{
    // The owner covers the whole screen, so any press that misses the dialog lands on the owner
    // and not on the empty desktop.
    HWND owner = Popup({ 0, 0, 640, 480 });
    Pump();
    // The owner is disabled before the dialog appears, the usual order for a modal dialog. Showing
    // the dialog then makes it the active window.
    EnableWindow(owner, FALSE);
    HWND dialog = Dialog(owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    Pump();
    backend.Queue(Press(10, 10));    // on the owner, outside the dialog
    backend.Queue(Press(200, 100));  // on the dialog's client area
    backend.Queue(KeyDown(VK_RETURN, '\r'));
    Pump();
    EXPECT_TRUE(Input(owner).empty());
    EXPECT_EQ(Log().Count(dialog, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Log().Count(dialog, WM_KEYDOWN), 1);

    // Asked from outside to activate or close the owner, the manager activates the dialog instead, and closes nothing.
    HWND other = Popup({ 500, 400, 600, 450 });
    Pump();
    ASSERT_EQ(GetActiveWindow(), other);
    // Events name a window by the backend's id, which tests can read only from a presented frame.
    // The owner is found by its rectangle, and 0 stands for not found.
    std::uint32_t ownerId = 0;
    for (const platform::TopLevelView& view : backend.presents.back().windows) {
        if (view.screenRect == Rect { 0, 0, 640, 480 }) ownerId = view.id;
    }
    ASSERT_NE(ownerId, 0u);
    platform::InputEvent activate;
    activate.kind = platform::InputEvent::Kind::ActivateWindow;
    activate.windowId = ownerId;
    platform::InputEvent close = activate;
    close.kind = platform::InputEvent::Kind::CloseWindow;
    backend.Queue(activate);
    backend.Queue(close);
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    // The close request stops before any SC_CLOSE is sent, so the owner's window procedure never
    // hears of it.
    EXPECT_EQ(Log().Count(owner, WM_SYSCOMMAND), 0);
    EXPECT_TRUE(IsWindow(owner));
}

TEST_F(InputTest, WindowEventsActivateOrCloseTheWindowTheyName)
{
    HWND first = Popup({ 0, 0, 100, 100 });
    HWND second = Popup({ 200, 0, 300, 100 });
    Pump();
    std::uint32_t firstId = 0;
    for (const platform::TopLevelView& view : backend.presents.back().windows) {
        // Only the first window has its left edge at 0, which is enough to tell the two apart.
        if (view.screenRect.left == 0) firstId = view.id;
    }
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::ActivateWindow;
    event.windowId = firstId;
    backend.Queue(event);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first);
    // Activating also raises the window: the second one was shown later and had been on top.
    EXPECT_EQ(GetTopWindow(nullptr), first);

    event.kind = platform::InputEvent::Kind::CloseWindow;
    backend.Queue(event);
    Pump();
    std::vector<Logged> command = Log().Of(first, WM_SYSCOMMAND);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(first));
    // With the active window closed, the activation passes to the one that is left.
    EXPECT_EQ(GetActiveWindow(), second);
}

TEST_F(InputTest, AClickActivatesAnInactiveWindowBeforeItArrives)
{
    HWND first = Popup({ 0, 0, 100, 100 });
    HWND second = Popup({ 200, 0, 300, 100 });
    Pump();
    ASSERT_EQ(GetActiveWindow(), second);
    // Showing the windows logged activations of its own. With these gone, the sequence below holds
    // only what the click caused.
    Log().Clear();
    backend.Queue(Press(50, 50));
    Pump();
    std::vector<UINT> expected { WM_ACTIVATE, WM_LBUTTONDOWN };
    EXPECT_EQ(Log().Messages(first, { WM_ACTIVATE, WM_LBUTTONDOWN }), expected);
    // WA_CLICKACTIVE tells the window that a mouse press activated it, as opposed to WA_ACTIVE.
    EXPECT_EQ(LOWORD(Log().Of(first, WM_ACTIVATE)[0].wParam), WA_CLICKACTIVE);
    EXPECT_EQ(LOWORD(Log().Of(second, WM_ACTIVATE)[0].wParam), WA_INACTIVE);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetTopWindow(nullptr), first);
}

TEST_F(InputTest, AWindowCanRefuseActivationByAPressAndEatThePress)
{
    HWND dialog = Popup({ 0, 0, 200, 200 });
    HWND list = Popup({ 300, 0, 400, 100 }, WS_POPUP, dialog, WS_EX_TOPMOST);
    // The list was created hidden and is shown with SWP_NOACTIVATE, so the dialog stays active and
    // the press below is the first thing that could change that.
    SetWindowPos(list, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_EQ(GetActiveWindow(), dialog);
    LRESULT answer = MA_NOACTIVATE;
    // The handler refers to the local answer, so assigning it later changes the reply without
    // installing a new handler.
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (w == list && message == WM_MOUSEACTIVATE) return answer;
        return std::nullopt;
    });
    Pump();
    backend.Queue(Press(350, 50));
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(Log().Count(list, WM_LBUTTONDOWN), 1);
    std::vector<Logged> asked = Log().Of(list, WM_MOUSEACTIVATE);
    ASSERT_EQ(asked.size(), 1u);
    // wParam names the top-level window under the press. The list is owned by the dialog but is
    // top-level itself, so it is named and not its owner. The high word of lParam is the mouse
    // message that raised the question.
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(list));
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(asked[0].lParam)), WM_LBUTTONDOWN);

    answer = MA_ACTIVATEANDEAT;
    backend.Queue(Press(350, 50));
    Pump();
    EXPECT_EQ(GetActiveWindow(), list);
    // Still the one press from before: the second press activated the list but was not delivered.
    EXPECT_EQ(Log().Count(list, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, TransparentWindowsLetTheClickThroughToTheOneBelow)
{
    HWND window = Popup({ 0, 0, 200, 200 });
    HWND group = Child(window, { 10, 10, 150, 150 }, 1);
    HWND button = Child(window, { 20, 20, 60, 40 }, 2);  // below the group in z-order
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (w == group && message == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    });
    Pump();
    // This point lies in both the group and the button, so the press passes through the group to
    // the button. The next one lies only in the group and falls through to the parent window.
    backend.Queue(Press(30, 30));
    backend.Queue(Press(100, 100));
    Pump();
    EXPECT_EQ(Log().Count(button, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Log().Count(group, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Log().Count(window, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, TheCloseBoxClosesAndTheCaptionDragsTheWindow)
{
    HWND window = Dialog();
    Pump();
    // The caption spans y 54 to 72; the close box is 14 pixels square at its right.
    backend.Queue(Press(200, 60));
    // Moved by (30, 20) from the press, so the window's corner goes from (100, 50) to (130, 70).
    backend.Queue(MoveTo(230, 80));
    backend.Queue(Release(230, 80));
    Pump();
    RECT rect {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 130);
    EXPECT_EQ(rect.top, 70);
    // Presses and moves on the caption belong to the frame, so no client mouse message may appear.
    EXPECT_TRUE(Input(window).empty());

    // Closing needs the press and the release on the box.
    int boxX = rect.right - 4 - 2 - 7;
    // The middle of the box, reckoned from the corner: frame 4, gap 2, half of 14. With the window
    // now at (130, 70) and 300 wide, that is (417, 83).
    int boxY = rect.top + 4 + 2 + 7;
    backend.Queue(Press(boxX, boxY));
    // Forty pixels to the left is still on the caption but off the box, so the press is abandoned.
    backend.Queue(Release(boxX - 40, boxY));
    Pump();
    EXPECT_TRUE(IsWindow(window));
    backend.Queue(Press(boxX, boxY));
    backend.Queue(Release(boxX, boxY));
    Pump();
    ASSERT_EQ(Log().Of(window, WM_SYSCOMMAND).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputTest, TheEndOfTheSessionEndsEveryLoopWithItsCode)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    SetTimer(window, 1, 50, nullptr);
    // The 50 ms timer is due before this time, so the handler is already inside its nested loop
    // when the session ends.
    backend.QueueAt(120, Terminate(3));
    bool nestedEnded = false;
    Log().SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER) return std::nullopt;
        MSG msg {};
        while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);  // a nested modal loop
        // GetMessage returned 0, so msg holds the WM_QUIT that ended this loop. Its wParam is the
        // exit code given to Terminate.
        nestedEnded = msg.message == WM_QUIT && msg.wParam == 3;
        return 0;
    });
    EXPECT_EQ(RunToQuit(), WPARAM { 3 });
    EXPECT_TRUE(nestedEnded);
    MSG msg {};
    // WM_QUIT is still there after two loops have taken it, and PM_REMOVE does not use it up
    // either. That is how loops at any depth all come to an end.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(platform::TerminationExitCode(), 3);
    // The exit code outlives the stop, so it can be read after shutdown. Only a new start clears
    // it.
    platform::StopPlatform();
    EXPECT_EQ(platform::TerminationExitCode(), 3);
    platform::StartPlatform(backend);
    EXPECT_EQ(platform::TerminationExitCode(), std::nullopt);
}

}  // namespace
}  // namespace windowtest
