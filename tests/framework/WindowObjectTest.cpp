// The window object on its own: its class and attributes, creation with the
// after-create hook inside, painting, closing, and the life of the object and
// its window when either goes first.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/framework/WindowObject.h"
#include "platform/win/WinApi.h"
#include "tests/framework/JournalWindow.h"
#include "tests/framework/PlatformSession.h"
#include "tests/support/GdiProbe.h"

namespace {

using fwtest::Journal;
using fwtest::JournalWindow;

// Dispatches the window's pending WM_PAINT, as the message loop would.
void PaintPending(HWND window)
{
    // Takes paint messages until none is pending, which relies on each dispatch validating the
    // window's invalid area.
    MSG msg {};
    while (PeekMessage(&msg, window, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
}

// Window objects keep a reference to the journal, so each test has to be rid of them before the
// fixture goes.
class WindowObjectTest : public ::testing::Test {
protected:
    fwtest::PlatformSession session;
    Journal journal;
};

TEST_F(WindowObjectTest, CreateRegistersTheDefaultClassAndRunsAfterCreateBeforeTheWindowIsShown)
{
    auto* object = new JournalWindow(journal);
    HWND seenInAfterCreate = nullptr;
    object->afterCreate = [&](JournalWindow& self) { seenInAfterCreate = self.window; };
    ASSERT_TRUE(object->Create());

    ASSERT_NE(object->window, nullptr);
    EXPECT_EQ(seenInAfterCreate, object->window);
    // "default 1" is WM_CREATE, whose value is 1. It comes second, so the after-create hook ran
    // while that message was being handled and before its default processing.
    EXPECT_EQ(journal, (Journal { "after create hidden", "default 1" }));
    EXPECT_EQ(object->status, fw::statusOk);

    WNDCLASS registered {};
    ASSERT_TRUE(GetClassInfo(GetProgramInstance(), object->ClassName(), &registered));
    EXPECT_EQ(registered.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(registered.lpfnWndProc, &fw::WindowObject::WindowProcedure);
    EXPECT_EQ(registered.cbClsExtra, 0);
    EXPECT_EQ(registered.cbWndExtra, 0);
    EXPECT_EQ(registered.hInstance, GetProgramInstance());
    EXPECT_EQ(registered.hIcon, nullptr);
    EXPECT_EQ(registered.hCursor, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(registered.hbrBackground, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(registered.lpszMenuName, nullptr);

    const DWORD style = static_cast<DWORD>(GetWindowLong(object->window, GWL_STYLE));
    // The overlapped style is a set of several bits; masking and comparing with the full value
    // requires every one of them.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(style & WS_CHILD, 0u);
    char title[32] = {};
    GetWindowText(object->window, title, sizeof title);
    EXPECT_STREQ(title, "Journal");

    object->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(object->window));

    // The handle is copied because the object's own member cannot be read once the object is
    // deleted.
    HWND handle = object->window;
    delete object;
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(journal.back(), "destroyed");
}

// Has a class name of its own, so that its registration is separate from the default class, and
// counts how often its attributes are asked for.
class SavedBitsWindow : public JournalWindow {
public:
    using JournalWindow::JournalWindow;
    static int classAttributeCalls;

    const char* ClassName() const override { return "FrameworkTestSavedBits"; }
    void ClassAttributes(WNDCLASS& windowClass) override
    {
        ++classAttributeCalls;
        // The base fills in the whole structure first, including the window procedure, and then
        // two fields are replaced. In the reverse order the base could overwrite them.
        JournalWindow::ClassAttributes(windowClass);
        windowClass.style = CS_SAVEBITS;
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    }
};
int SavedBitsWindow::classAttributeCalls = 0;

TEST_F(WindowObjectTest, AClassIsRegisteredOnceFromTheAttributesTheObjectSupplies)
{
    WNDCLASS registered {};
    // A registration may still be there from an earlier run of this test in the same process. The
    // attributes are then not asked for at all, so the expected count is 0 instead of 1.
    const bool registeredBefore = GetClassInfo(GetProgramInstance(), "FrameworkTestSavedBits", &registered);
    SavedBitsWindow::classAttributeCalls = 0;

    auto* first = new SavedBitsWindow(journal);
    auto* second = new SavedBitsWindow(journal);
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());

    EXPECT_EQ(SavedBitsWindow::classAttributeCalls, registeredBefore ? 0 : 1);
    ASSERT_TRUE(GetClassInfo(GetProgramInstance(), "FrameworkTestSavedBits", &registered));
    EXPECT_EQ(registered.style, CS_SAVEBITS);
    EXPECT_EQ(registered.hbrBackground, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(registered.lpfnWndProc, &fw::WindowObject::WindowProcedure);
    delete first;
    delete second;
}

TEST_F(WindowObjectTest, AChildIsVisibleInItsParentAndOutlivingItsWindowIsSafe)
{
    auto* parent = new JournalWindow(journal, nullptr, "Parent");
    ASSERT_TRUE(parent->Create());
    auto* child = new JournalWindow(journal, parent, "Child");
    // The child style comes from passing a parent to the constructor; it is already set before
    // Create.
    EXPECT_EQ(child->attributes.style, WS_CHILD | WS_VISIBLE);
    // Identifier and position are set between construction and Create, which makes the window from
    // them.
    child->attributes.id = 7;
    child->attributes.x = 10;
    child->attributes.y = 10;
    child->attributes.w = 50;
    child->attributes.h = 20;
    ASSERT_TRUE(child->Create());
    HWND childHandle = child->window;

    EXPECT_EQ(GetParent(childHandle), parent->window);
    EXPECT_EQ(GetWindowLong(childHandle, GWL_ID), 7);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(childHandle, GWL_STYLE)) & (WS_CHILD | WS_VISIBLE),
              WS_CHILD | WS_VISIBLE);

    // The parent's window takes the child's with it; the child object stays, detached.
    delete parent;
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_EQ(child->window, nullptr);
    // Clears what creation and the parent's end wrote, so the one remaining entry must come from
    // the child object's own destructor.
    journal.clear();
    delete child;
    EXPECT_EQ(journal, (Journal { "destroyed" }));
}

TEST_F(WindowObjectTest, AWindowDestroyedFromOutsideNoLongerReachesItsObject)
{
    auto* object = new JournalWindow(journal);
    ASSERT_TRUE(object->Create());
    HWND handle = object->window;
    DestroyWindow(handle);
    EXPECT_EQ(object->window, nullptr);

    journal.clear();
    // WM_USER + 1 is in the default watched set, so if the old handle still led to the object,
    // "default 1025" would appear in the journal.
    SendMessage(handle, WM_USER + 1, 0, 0);
    EXPECT_TRUE(journal.empty());
    delete object;
}

// One answer of MayClose, with the reply expected to WM_QUERYENDSESSION and whether the window
// survives WM_CLOSE.
struct CloseCase {
    bool mayClose;
    LRESULT queryEndSessionAnswer;
    bool windowRemains;
};

class WindowClose : public ::testing::TestWithParam<CloseCase> {
protected:
    fwtest::PlatformSession session;
    Journal journal;
};

TEST_P(WindowClose, AsksMayCloseAndDeletesTheObjectOnlyWhenAllowed)
{
    const CloseCase& c = GetParam();
    auto* object = new JournalWindow(journal);
    // Two answers are needed, as MayClose is asked once by WM_QUERYENDSESSION and once by
    // WM_CLOSE.
    object->mayCloseAnswers = { c.mayClose, c.mayClose };
    ASSERT_TRUE(object->Create());
    HWND handle = object->window;

    EXPECT_EQ(SendMessage(handle, WM_QUERYENDSESSION, 0, 0), c.queryEndSessionAnswer);
    // The query by itself closes nothing, even when the answer is yes.
    EXPECT_TRUE(IsWindow(handle));
    SendMessage(handle, WM_CLOSE, 0, 0);

    EXPECT_EQ(IsWindow(handle) != FALSE, c.windowRemains);
    const std::string answer = c.mayClose ? "may close: yes" : "may close: no";
    Journal expected { "after create hidden", "default 1", answer, answer };
    if (!c.mayClose) {
        EXPECT_EQ(journal, expected);
        // After a refusal the object still belongs to the test, which has to delete it.
        delete object;
    } else {
        // An allowed close has already deleted the object, so it must not be touched here; the
        // journal is the fixture's and can still be read.
        expected.push_back("destroyed");
        EXPECT_EQ(journal, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Framework, WindowClose,
                         ::testing::Values(CloseCase { true, 1, false }, CloseCase { false, 0, true }));

class PaintingWindow : public JournalWindow {
public:
    using JournalWindow::JournalWindow;
    int paints = 0;
    bool contextMatches = false;

    void Paint(HDC dc, PAINTSTRUCT& paint) override
    {
        ++paints;
        // The context passed in has to be the one that BeginPaint put into the structure.
        contextMatches = dc != nullptr && dc == paint.hdc;
        FillRect(dc, &paint.rcPaint, GetStockObject(BLACK_BRUSH));
    }
};

TEST_F(WindowObjectTest, PaintDrawsIntoTheWindowBetweenBeginAndEndPaint)
{
    auto* object = new PaintingWindow(journal);
    object->attributes.x = 20;
    object->attributes.y = 20;
    object->attributes.w = 200;
    object->attributes.h = 100;
    ASSERT_TRUE(object->Create());
    object->Show(SW_SHOWNORMAL);
    // Showing the window may leave a paint pending. It is handled first and the count set back to
    // 0, so that the 1 below stands for the InvalidateRect alone.
    PaintPending(object->window);
    object->paints = 0;

    InvalidateRect(object->window, nullptr, TRUE);
    PaintPending(object->window);
    EXPECT_EQ(object->paints, 1);
    EXPECT_TRUE(object->contextMatches);

    HDC dc = GetDC(object->window);
    // The class background is white, so a black pixel here can only come from Paint.
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    ReleaseDC(object->window, dc);
    delete object;
}

class RefusingWindow : public JournalWindow {
public:
    using JournalWindow::JournalWindow;

private:
    // An answer of -1 to WM_CREATE makes the creation of the window fail.
    void Refuse(fw::MessageRecord& message) { message.result = -1; }
    FW_DECLARE_RESPONSES(RefusingWindow);
};

FW_RESPONSES(RefusingWindow, JournalWindow) {
    OnMessage(WM_CREATE, &RefusingWindow::Refuse),
};

TEST_F(WindowObjectTest, CreationFailsWhenAfterCreateSetsANegativeStatus)
{
    auto* object = new JournalWindow(journal);
    HWND handle = nullptr;
    object->afterCreate = [&](JournalWindow& self) {
        // The handle is kept here because the object's member is null again after the failed
        // Create.
        handle = self.window;
        // The test's own negative value must survive as the status and not be replaced by a
        // general failure code.
        self.status = -9;
    };
    EXPECT_FALSE(object->Create());
    EXPECT_EQ(object->status, -9);
    EXPECT_EQ(object->window, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(IsWindow(handle));
    delete object;
}

TEST_F(WindowObjectTest, CreationFailsWhenWmCreateAnswersMinusOne)
{
    // Here the refusal comes from the message's result and no status was set, so Create supplies
    // statusCreateFailed.
    auto* object = new RefusingWindow(journal);
    EXPECT_FALSE(object->Create());
    EXPECT_EQ(object->status, fw::statusCreateFailed);
    EXPECT_EQ(object->window, nullptr);
    // The class's own WM_CREATE handler replaced the framework's: no after-create step.
    EXPECT_EQ(journal, Journal {});
    delete object;
}

}  // namespace
