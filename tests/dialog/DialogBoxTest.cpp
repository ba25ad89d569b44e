// Modal dialogs: how they end, what happens to their owner meanwhile, and
// the ones that cannot be made.

#include "platform/system/Platform.h"
#include "platform/window/WindowConstants.h"
#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

using DialogBoxTest = DialogFixture;

// Blocks until the dialog has ended, so whatever is to happen in the dialog must be queued with
// backend.Then before this call. Gives back DialogBoxParam's result: the value the dialog ended
// with, or -1 when it could not be made.
int RunPlain(HWND owner, const char* name = "PLAIN")
{
    return DialogBoxParam(GetProgramInstance(), name, owner, &DialogFixture::RecordingProcedure, 0);
}

TEST_F(DialogBoxTest, EndsWithTheResultOfEndDialog)
{
    HWND owner = MakeOwner();
    HWND seen = nullptr;
    // The step runs while the dialog waits for input, which makes the active window the dialog
    // itself; its handle is kept to check afterwards that the window is gone.
    backend.Then([&] {
        seen = GetActiveWindow();
        Key(VK_RETURN, '\r');
    });
    EXPECT_EQ(RunPlain(owner), IDOK);
    EXPECT_NE(seen, owner);
    EXPECT_FALSE(IsWindow(seen)) << "the dialog is destroyed when it ends";
}

TEST_F(DialogBoxTest, CloseOnTheCaptionEndsItWithCancel)
{
    HWND owner = MakeOwner();
    backend.Then([&] { ClickCloseBox(GetActiveWindow()); });
    EXPECT_EQ(RunPlain(owner), IDCANCEL);
    std::vector<UINT> path;
    WPARAM command = 0;
    for (const DialogRecord& record : Records()) {
        if (record.message == WM_SYSCOMMAND || record.message == WM_CLOSE || record.message == WM_COMMAND) {
            path.push_back(record.message);
        }
        if (record.message == WM_COMMAND) command = record.wParam;
    }
    // The whole list is compared, so a step that is missing, repeated or out of order fails: the
    // close box gives a system command, that gives WM_CLOSE, and that acts like a click on Cancel.
    EXPECT_EQ(path, (std::vector<UINT> { WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND }));
    EXPECT_EQ(command, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

TEST_F(DialogBoxTest, TheOwnerTakesNoInputButKeepsItsTimersAndIsActiveAgainAfterwards)
{
    HWND owner = MakeOwner();
    // Without a dialog the same click and key do reach the owner.
    ClickAt(490, 390);
    Key('X', 'x');
    Pump(owner);
    ASSERT_EQ(CountOwner(WM_LBUTTONDOWN), 1);
    ASSERT_EQ(CountOwner(WM_KEYDOWN), 1);
    SetTimer(owner, 1, 50, nullptr);
    bool ownerEnabledMeanwhile = true;
    int timersMeanwhile = 0;
    backend.Then([&] {
        ownerEnabledMeanwhile = IsWindowEnabled(owner) != FALSE;
        // Drops the click and key counted before the dialog opened, so that the zeros expected
        // below speak only of the time it was up.
        ownerMessages.clear();
        ClickAt(490, 390);  // inside the owner, outside the dialog
        Key('X', 'x');
        backend.LetTimeRun(500);
    });
    // The counts are read in a second step, after the input and timers of the first have had their
    // turn in the dialog's loop.
    backend.Then([&] {
        timersMeanwhile = CountOwner(WM_TIMER);
        EXPECT_EQ(CountOwner(WM_LBUTTONDOWN), 0);
        EXPECT_EQ(CountOwner(WM_KEYDOWN), 0);
        EXPECT_EQ(CountOwner(WM_CHAR), 0);
        Key(VK_ESCAPE, 27);
    });
    EXPECT_EQ(RunPlain(owner), IDCANCEL);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    // 500 ms at one tick each 50 ms makes about 10; 9 leaves room for one at the edge.
    EXPECT_GE(timersMeanwhile, 9);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, WmQuitEndsTheLoopAndReachesTheLoopOutside)
{
    HWND owner = MakeOwner();
    HWND dialog = nullptr;
    backend.Then([&] {
        dialog = GetActiveWindow();
        PostQuitMessage(7);
    });
    // The dialog's own result is 0; the 7 travels on in WM_QUIT, which must be posted again for
    // the outer loop to find it below.
    EXPECT_EQ(RunPlain(owner), 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    // A WM_QUIT that the program posted itself is not the end of the session, so no termination
    // code is set, unlike in the next test.
    EXPECT_FALSE(platform::TerminationExitCode().has_value());
}

TEST_F(DialogBoxTest, TheEndOfTheSessionEndsTheLoop)
{
    HWND owner = MakeOwner();
    // No steps: the backend ends the session as soon as the dialog waits.
    EXPECT_EQ(RunPlain(owner), 0);
    EXPECT_TRUE(platform::TerminationExitCode().has_value());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, ADialogThatCannotBeMadeGivesMinusOneAndLeavesNothingBehind)
{
    HWND owner = MakeOwner();
    // Each name is tried both ways, as the two calls report failure differently: -1 from the modal
    // one, a null handle from the modeless one.
    for (const char* name : { "NOSUCH", "BROKEN" }) {
        EXPECT_EQ(RunPlain(owner, name), -1) << name;
        EXPECT_EQ(CreateDialogParam(GetProgramInstance(), name, owner, &RecordingProcedure, 0), nullptr) << name;
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetTopWindow(nullptr), owner) << name;
        // The owner is on top with no window after it, so no half-made dialog is left among the
        // top-level windows.
        EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), nullptr) << name;
    }
    EXPECT_EQ(RunPlain(reinterpret_cast<HWND>(0x7777770)), -1) << "an owner that is no window";
}

TEST_F(DialogBoxTest, ShowsAboveATopmostOwnerThatCoversTheScreen)
{
    HWND owner = MakeOwner();
    // As a popup without a caption or border the owner can cover the whole screen; a dialog placed
    // beneath it would be entirely hidden.
    SetWindowLong(owner, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
    HWND top = nullptr;
    HWND active = nullptr;
    backend.Then([&] {
        top = GetTopWindow(nullptr);
        active = GetActiveWindow();
        Key(VK_ESCAPE, 27);
    });
    EXPECT_EQ(RunPlain(owner), IDCANCEL);
    EXPECT_NE(top, owner);
    EXPECT_EQ(top, active) << "the dialog is on top";
    EXPECT_EQ(GetActiveWindow(), owner);
}

// Ends the dialog from within WM_INITDIALOG, before the modal loop has waited for any input.
INT_PTR EndWhileInitialising(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) EndDialog(dialog, 42);
    return FALSE;
}

TEST_F(DialogBoxTest, EndDialogWhileInitialisingEndsItWithoutShowingIt)
{
    HWND owner = MakeOwner();
    // No step is queued: a dialog that went on to wait would meet the end of the session and give
    // 0, so 42 shows that the early end was kept.
    EXPECT_EQ(DialogBoxParam(GetProgramInstance(), "PLAIN", owner, &EndWhileInitialising, 0), 42);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace dialogtest
