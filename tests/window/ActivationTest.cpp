// Activation, focus and the z-order of top-level and child windows.

#include "platform/window/WindowConstants.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::Rect;

// Drives the window functions directly and checks three linked states: which window is active,
// which has the focus, and how the windows are stacked. The fixture makes the windows and logs
// their messages; tests that check message order clear the log after the setup, so that creation
// does not count. Stacking is read back from the windows themselves, for top-level windows through
// TopLevels and for children through GetWindow. The later tests add the bonds that limit a move:
// ownership and the topmost style.
class ActivationTest : public WindowFixture {
protected:
    // Starts at the uppermost top-level window and follows GW_HWNDNEXT downwards, so the front of
    // the list is the top. Comparing whole lists also shows that no unexpected window is present.
    std::vector<HWND> TopLevels() const
    {
        std::vector<HWND> order;
        for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) order.push_back(w);
        return order;
    }
};

// Two focus changes must log exactly four messages, each loss ahead of the matching gain.
TEST_F(ActivationTest, SetFocusKillsTheOldFocusFirstAndReturnsIt)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    HWND a = Child(window, { 0, 0, 10, 10 }, 1);
    HWND b = Child(window, { 20, 0, 30, 10 }, 2);
    ASSERT_EQ(GetFocus(), window);
    // Creating the popup already gave it the focus; without clearing, those messages would be
    // counted among the four.
    Log().Clear();
    EXPECT_EQ(SetFocus(a), window);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    std::vector<Logged> focus;
    for (const Logged& entry : Log().Entries()) {
        if (entry.message == WM_SETFOCUS || entry.message == WM_KILLFOCUS) focus.push_back(entry);
    }
    ASSERT_EQ(focus.size(), 4u);
    // Each message names the other side in wParam: the loser is told who gets the focus, the
    // winner who had it.
    EXPECT_TRUE(focus[0].window == window && focus[0].message == WM_KILLFOCUS &&
                focus[0].wParam == reinterpret_cast<WPARAM>(a));
    EXPECT_TRUE(focus[1].window == a && focus[1].message == WM_SETFOCUS &&
                focus[1].wParam == reinterpret_cast<WPARAM>(window));
    EXPECT_TRUE(focus[2].window == a && focus[2].message == WM_KILLFOCUS);
    EXPECT_TRUE(focus[3].window == b && focus[3].message == WM_SETFOCUS);

    // A handle that belongs to no window gives null and must leave the focus where it was.
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(std::uintptr_t { 0x99 })), nullptr);
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    // The focus does not pass to the parent or to the sibling when the focused child goes; it is
    // simply gone.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(ActivationTest, ActivationMovesBetweenWindowsAndFocusFollows)
{
    HWND first = Popup({ 0, 0, 100, 100 });
    HWND second = Popup({ 50, 50, 150, 150 });
    ASSERT_EQ(GetActiveWindow(), second);
    Log().Clear();
    EXPECT_EQ(SetActiveWindow(first), second);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(Log().Count(nullptr, WM_ACTIVATEAPP), 0);  // only the program's first activation
    // One WM_ACTIVATE goes to each side, and its lParam names the other window: the one taking
    // over, or the one that was active before.
    std::vector<Logged> deactivated = Log().Of(second, WM_ACTIVATE);
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_EQ(LOWORD(deactivated[0].wParam), WA_INACTIVE);
    EXPECT_EQ(deactivated[0].lParam, reinterpret_cast<LPARAM>(first));
    std::vector<Logged> activated = Log().Of(first, WM_ACTIVATE);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(LOWORD(activated[0].wParam), WA_ACTIVE);
    EXPECT_EQ(activated[0].lParam, reinterpret_cast<LPARAM>(second));
    // Activation also raises: `second` was created later and lay above until now.
    EXPECT_EQ(TopLevels().front(), first);

    // Hiding the active window activates the next one.
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_FALSE(IsWindowVisible(first));
}

TEST_F(ActivationTest, ShowingWithoutActivationLeavesTheActiveWindow)
{
    HWND first = Popup({ 0, 0, 100, 100 });
    // Without WS_VISIBLE the window is created hidden, so `first` remains active until something
    // activates `quiet`.
    HWND quiet = Popup({ 0, 0, 100, 100 }, WS_POPUP);
    ShowWindow(quiet, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(quiet));
    EXPECT_EQ(GetActiveWindow(), first);
    SetWindowPos(quiet, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), first);
    // The same call as before except for SWP_NOACTIVATE. Without that flag even a move to the
    // position the window already has activates it.
    SetWindowPos(quiet, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(GetActiveWindow(), quiet);

    // Hiding through SetWindowPos must pass the activation on just as ShowWindow with SW_HIDE
    // does.
    SetWindowPos(quiet, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(quiet));
    EXPECT_EQ(GetActiveWindow(), first);
    // SWP_NOZORDER is absent, so the null handle counts as HWND_TOP: the window may rise, yet it
    // must not become active.
    SetWindowPos(quiet, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(quiet));
    EXPECT_EQ(GetActiveWindow(), first);
    RECT rect {};
    GetWindowRect(quiet, &rect);
    // The zeros passed since the move were covered by SWP_NOMOVE and SWP_NOSIZE, so the window
    // still begins at 5 and, being 100 wide, ends at 105.
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right, 105);
}

TEST_F(ActivationTest, DestroyingTheActiveWindowActivatesItsOwner)
{
    HWND owner = Popup({ 0, 0, 300, 300 });
    HWND other = Popup({ 400, 0, 500, 100 });
    // Creating `other` made it the active window, so the owner is put back in front before its
    // dialog opens.
    SetActiveWindow(owner);
    HWND dialog = Popup({ 50, 50, 150, 150 }, WS_POPUP | WS_VISIBLE, owner);
    ASSERT_EQ(GetActiveWindow(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    // The keyboard focus has to return together with the activation, or the owner would be active
    // without receiving keys.
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_TRUE(IsWindow(other));
}

TEST_F(ActivationTest, DestroyingAnOwnerDestroysTheWindowsItOwnsFirst)
{
    HWND owner = Popup({ 0, 0, 300, 300 });
    HWND owned = Popup({ 50, 50, 150, 150 }, WS_POPUP | WS_VISIBLE, owner);
    // For a popup the owner is reported both as GW_OWNER and as the parent.
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner);
    Log().Clear();
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    // A null window selects the entries of all windows, which puts both WM_DESTROY messages in one
    // list in the order they were sent.
    std::vector<Logged> destroys = Log().Of(nullptr, WM_DESTROY);
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].window, owned);
    EXPECT_EQ(destroys[1].window, owner);
}

// Topmost windows form a band of their own: a plain window moves freely below it, and enters or
// leaves it only by HWND_TOPMOST and HWND_NOTOPMOST.
TEST_F(ActivationTest, TopmostWindowsStayAboveTheOthers)
{
    HWND saver = Popup({ 0, 0, 640, 480 }, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    HWND later = Popup({ 10, 10, 100, 100 });
    std::vector<HWND> expected { saver, later };
    EXPECT_EQ(TopLevels(), expected);
    // Activation raises a window within its band only, so `later` becomes active and still lies
    // under `saver`.
    SetActiveWindow(later);
    EXPECT_EQ(TopLevels(), expected);
    // Joining the band puts `later` at its top, above the window that was there before it.
    SetWindowPos(later, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expected = { later, saver };
    EXPECT_EQ(TopLevels(), expected);
    SetWindowPos(later, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expected = { saver, later };
    EXPECT_EQ(TopLevels(), expected);
}

// Neither `prompt` nor `box` has WS_EX_TOPMOST; they stand above `plain` because the chain of
// owners ends at the topmost `saver`. Each owned window lies above its owner, which gives box,
// prompt, saver, plain.
TEST_F(ActivationTest, OwnedWindowsStayAboveTheirOwnerAndComeAlong)
{
    HWND saver = Popup({ 0, 0, 640, 480 }, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    HWND prompt = Popup({ 100, 100, 300, 200 }, WS_POPUP | WS_VISIBLE, saver);
    HWND box = Popup({ 120, 120, 250, 180 }, WS_POPUP | WS_VISIBLE, prompt);
    HWND plain = Popup({ 0, 0, 50, 50 });
    std::vector<HWND> expected { box, prompt, saver, plain };
    EXPECT_EQ(TopLevels(), expected);

    SetActiveWindow(plain);  // stays below the topmost ones
    EXPECT_EQ(TopLevels(), expected);
    // Raising the owner must carry its owned windows along; otherwise `saver` would cover its own
    // prompt.
    SetWindowPos(saver, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(), expected);
    SetWindowPos(prompt, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(), expected);  // never below its owner

    // GW_HWNDPREV looks upwards and GW_HWNDNEXT downwards; beyond the lowest window the answer is
    // null.
    EXPECT_EQ(GetWindow(prompt, GW_HWNDPREV), box);
    EXPECT_EQ(GetWindow(prompt, GW_HWNDNEXT), saver);
    EXPECT_EQ(GetWindow(prompt, GW_HWNDFIRST), box);
    EXPECT_EQ(GetWindow(prompt, GW_HWNDLAST), plain);
    EXPECT_EQ(GetWindow(plain, GW_HWNDNEXT), nullptr);
}

// Children stack the other way round from plain top-level windows: a new child goes below its
// siblings, so walking from the top gives the order of creation.
TEST_F(ActivationTest, ChildrenKeepTheirCreationOrderFromTheTop)
{
    HWND dialog = Popup({ 0, 0, 200, 200 });
    HWND first = Child(dialog, { 0, 0, 10, 10 }, 1);
    HWND second = Child(dialog, { 0, 0, 10, 10 }, 2);
    HWND third = Child(dialog, { 0, 0, 10, 10 }, 3);
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), first);
    EXPECT_EQ(GetTopWindow(dialog), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(third, GW_HWNDPREV), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDLAST), third);

    SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), third);
    // A window given as the second argument is the one to lie directly beneath, so third, first,
    // second becomes first, second, third.
    SetWindowPos(third, second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), third);
    DestroyWindow(second);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), third);
}

}  // namespace
}  // namespace windowtest
