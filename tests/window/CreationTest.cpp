// Window classes, creation, destruction and the order of their messages.

#include <cstdio>

#include "tests/support/GdiProbe.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::Rect;

// Follows windows from the registration of their class to their destruction, mostly through the
// messages they receive. A handler set on the log sees a message first: it can answer in the
// window's place, or return nullopt and leave it to the usual processing. That lets a test look at
// a window in the middle of WM_CREATE or WM_DESTROY, when no handle has been returned yet or the
// window is already going. Other tests look at what is left afterwards, such as old handles and
// the state after a restart.
class CreationTest : public WindowFixture {};

TEST_F(CreationTest, ClassNamesMatchWithoutCaseAndCannotBeTakenTwice)
{
    WNDCLASS found {};
    ASSERT_TRUE(GetClassInfo(GetProgramInstance(), "bLuE", &found));
    // The search ignores case but hands back the name as it was registered.
    EXPECT_STREQ(found.lpszClassName, "Blue");
    EXPECT_EQ(found.lpfnWndProc, &RecordingProcedure);

    WNDCLASS again {};
    again.lpfnWndProc = RecordingProcedure;
    again.lpszClassName = "BLUE";
    // "BLUE" counts as the "Blue" that exists already, so the registration must fail.
    EXPECT_FALSE(RegisterClass(&again));
    EXPECT_FALSE(GetClassInfo(GetProgramInstance(), "Green", &found));
    EXPECT_EQ(CreateWindowEx(0, "Green", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);

    HWND window = Popup({ 0, 0, 10, 10 });
    char name[8] = {};
    // The result counts the characters without the terminating zero.
    EXPECT_EQ(GetClassName(window, name, sizeof name), 4);
    EXPECT_STREQ(name, "Blue");
}

TEST_F(CreationTest, CreateComesBeforeShowingThenActivationThenPaint)
{
    // Starts as true so that the test fails if WM_CREATE never arrives to set it.
    bool visibleInCreate = true;
    const CREATESTRUCT* seen = nullptr;
    Log().SetHandler([&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            visibleInCreate = IsWindowVisible(window) != FALSE;
            // The structure is valid only while the message is handled; afterwards the pointer is
            // merely compared with null.
            seen = reinterpret_cast<const CREATESTRUCT*>(lParam);
            EXPECT_STREQ(seen->lpszName, "popup");
            EXPECT_EQ(seen->cx, 200);
            EXPECT_EQ(seen->y, 20);
            // The style already asks for a visible window, although IsWindowVisible still says no:
            // showing comes after WM_CREATE succeeds.
            EXPECT_EQ(static_cast<DWORD>(seen->style) & WS_VISIBLE, WS_VISIBLE);
        }
        return std::nullopt;
    });
    HWND window = Popup(Rect::FromSize(10, 20, 200, 100));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(visibleInCreate);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    // Activation and focus were settled inside the creation call, whereas the paint waits for the
    // message loop.
    Pump();

    std::vector<UINT> expected { WM_CREATE,   WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_ACTIVATE,
                                 WM_SETFOCUS, WM_ERASEBKGND, WM_PAINT };
    EXPECT_EQ(Log().Messages(window, { WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS,
                                       WM_ERASEBKGND, WM_PAINT }),
              expected);
    EXPECT_EQ(LOWORD(Log().Of(window, WM_ACTIVATE).front().wParam), WA_ACTIVE);
    EXPECT_EQ(Log().Of(window, WM_ACTIVATEAPP).front().wParam, WPARAM { TRUE });
    // The paint was answered by the default processing: nothing is pending any more.
    Pump();
    // A paint that did not validate the window would be produced again by the second Pump and be
    // counted twice.
    EXPECT_EQ(Log().Count(window, WM_PAINT), 1);
}

TEST_F(CreationTest, MinusOneFromCreateFailsTheCreationAndDestroysTheWindow)
{
    HWND created = nullptr;
    Log().SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            // Popup returns null here, so the handler is the one place where the handle of the
            // failed window can be caught.
            created = window;
            return -1;
        }
        return std::nullopt;
    });
    EXPECT_EQ(Popup({ 0, 0, 50, 50 }), nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(IsWindow(created));
    // WM_SHOWWINDOW is among the messages asked for but not expected, which shows that the window
    // was never shown.
    std::vector<UINT> expected { WM_CREATE, WM_DESTROY, WM_NCDESTROY };
    EXPECT_EQ(Log().Messages(created, { WM_CREATE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY }), expected);
}

TEST_F(CreationTest, CloseDestroysAndTheQuitMessageCarriesTheCode)
{
    HWND window = Popup({ 0, 0, 50, 50 });
    HWND child = Child(window, { 5, 5, 20, 20 }, 7);
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY && w == window) {
            // While the parent handles WM_DESTROY its children still exist, so it can read them
            // one last time.
            EXPECT_TRUE(IsWindow(child));
            PostQuitMessage(42);
        }
        return std::nullopt;
    });
    // Posted rather than sent, so the message loop delivers it. The default answer to WM_CLOSE
    // destroys the window, and the 42 given to PostQuitMessage ends the loop as its result.
    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunToQuit(), WPARAM { 42 });

    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(child));
    std::vector<Logged> order;
    for (const Logged& entry : Log().Entries()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY) order.push_back(entry);
    }
    ASSERT_EQ(order.size(), 4u);
    // WM_DESTROY runs from the parent down to the child and WM_NCDESTROY from the child back up,
    // so the parent's last message comes after its child is completely gone.
    EXPECT_TRUE(order[0].window == window && order[0].message == WM_DESTROY);
    EXPECT_TRUE(order[1].window == child && order[1].message == WM_DESTROY);
    EXPECT_TRUE(order[2].window == child && order[2].message == WM_NCDESTROY);
    EXPECT_TRUE(order[3].window == window && order[3].message == WM_NCDESTROY);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(CreationTest, StaleHandlesStayInvalidAndAreNeverGivenOutAgain)
{
    HWND first = Popup({ 0, 0, 50, 50 });
    ASSERT_TRUE(DestroyWindow(first));
    // From here on each call gets the handle of a destroyed window and must report failure through
    // its own kind of result: false, 0 or null.
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_FALSE(IsWindowEnabled(first));
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_EQ(SetTimer(first, 1, 50, nullptr), 0u);
    EXPECT_EQ(GetDC(first), nullptr);

    // Twenty further windows make it likely that a freed place is used again; the old handle value
    // must not come back with it.
    for (int i = 0; i < 20; ++i) EXPECT_NE(Popup({ 0, 0, 5, 5 }), first);

    // A value that was never a handle is treated like a stale one: sending to it answers 0.
    HWND made = reinterpret_cast<HWND>(std::uintptr_t { 0x1234 });
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(SendMessage(made, WM_USER, 0, 0), 0);
}

TEST_F(CreationTest, StoppingForgetsEverythingAndTheNextRunStartsClean)
{
    // Leaves a window, a running timer and a posted message behind, so that stopping has something
    // of each to forget.
    HWND window = Popup({ 0, 0, 50, 50 });
    SetTimer(window, 1, 50, nullptr);
    PostMessage(window, WM_USER, 0, 0);
    platform::StopPlatform();
    EXPECT_EQ(platform::ActiveBackend(), nullptr);
    EXPECT_FALSE(IsWindow(window));

    platform::StartPlatform(backend);
    EXPECT_FALSE(IsWindow(window));
    WNDCLASS found {};
    // Classes go too: a program has to register "Blue" again before it can create such a window in
    // the new run.
    EXPECT_FALSE(GetClassInfo(nullptr, "Blue", &found));
    MSG msg {};
    // Neither the posted message nor the timer may turn up in the queue of the next run.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform::LiveGdiCounts().brushes, 0);
}

TEST_F(CreationTest, DefaultPlacementCascadesTopLevelWindowsAndZeroesChildren)
{
    // CW_USEDEFAULT as x and as width leaves the whole position and the whole size to the
    // platform, so the zeros for y and height do not count.
    HWND first = CreateWindowEx(0, "Blue", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                nullptr, nullptr, nullptr);
    HWND second = CreateWindowEx(0, "Blue", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                 nullptr, nullptr, nullptr);
    RECT a {};
    RECT b {};
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    EXPECT_EQ(a.right - a.left, 480);
    EXPECT_EQ(a.bottom - a.top, 360);
    // Both windows asked for the same default place; the second has to be shifted right and down
    // so that it does not hide the first.
    EXPECT_GT(b.left, a.left);
    EXPECT_GT(b.top, a.top);

    HWND child = Child(first, { 0, 0, 0, 0 }, 1, WS_CHILD);
    // For a child the same request means zero and not a default size.
    HWND defaulted = CreateWindowEx(0, "Blue", "", WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, first, nullptr,
                                    nullptr, nullptr);
    RECT c {};
    GetClientRect(defaulted, &c);
    EXPECT_NE(child, nullptr);
    EXPECT_EQ(c.right, 0);
    EXPECT_EQ(c.bottom, 0);
    // A child window needs a parent, so creation without one fails.
    EXPECT_EQ(CreateWindowEx(0, "Blue", "", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(CreationTest, TextGoesThroughTheMessagesSoAWindowCanAnswerItself)
{
    HWND plain = Popup({ 0, 0, 50, 50 });
    EXPECT_TRUE(SendMessage(plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Saver settings")));
    char buffer[6] = {};
    // A buffer of 6 has room for 5 characters and the terminating zero, so "Saver settings" is cut
    // to "Saver"; the length still reports all 14.
    EXPECT_EQ(GetWindowText(plain, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Saver");
    EXPECT_EQ(GetWindowTextLength(plain), 14);

    HWND own = Popup({ 0, 0, 50, 50 });
    Log().SetHandler([&](HWND w, UINT message, WPARAM size, LPARAM text) -> std::optional<LRESULT> {
        if (w != own) return std::nullopt;
        if (message == WM_GETTEXTLENGTH) return 3;
        // Needs 4 bytes, three letters and the zero. The result leaves out the zero, as the
        // default processing does.
        if (message == WM_GETTEXT && size >= 4) {
            std::snprintf(reinterpret_cast<char*>(text), size, "own");
            return 3;
        }
        return std::nullopt;
    });
    // The functions must return what the window's own answers say and not the title it was created
    // with.
    EXPECT_EQ(GetWindowTextLength(own), 3);
    EXPECT_EQ(GetWindowText(own, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "own");
}

TEST_F(CreationTest, WindowLongsAndUserData)
{
    HWND parent = Popup({ 0, 0, 50, 50 }, WS_POPUP, nullptr, WS_EX_TOPMOST);
    HWND child = Child(parent, { 0, 0, 10, 10 }, 105);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(parent, GWL_STYLE)), WS_POPUP);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(parent, GWL_EXSTYLE)), WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 105);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), WS_CHILD | WS_VISIBLE);
    // Setting a value returns the one it replaces.
    EXPECT_EQ(SetWindowLong(child, GWL_ID, 9), 105);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 9);

    // Only its address is used: the window keeps the pointer and gives the same one back.
    int object = 0;
    EXPECT_EQ(GetWindowUserData(child), nullptr);
    SetWindowUserData(child, &object);
    EXPECT_EQ(GetWindowUserData(child), &object);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
}

}  // namespace
}  // namespace windowtest
