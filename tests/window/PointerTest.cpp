// The pointer: display count, cursors, icons, position.

#include "platform/resource/CursorTable.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::Rect;

// Adds two window classes whose cursors differ in size. The widths, 5 for the crosshair and 3 for
// the beam, are how the tests tell which image the backend is showing.
class PointerTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The base call starts the platform, which has to run before the classes below are
        // registered.
        WindowFixture::SetUp();
        crosshair.width = 5;
        crosshair.height = 5;
        // One opaque black pixel for each position: 5 * 5 = 25 here, and 3 * 9 = 27 for the beam.
        crosshair.argb.assign(25, 0xFF000000);
        beam.width = 3;
        beam.height = 9;
        beam.argb.assign(27, 0xFF000000);
        RegisterWithCursor("Crosshair", &crosshair);
        RegisterWithCursor("Beam", &beam);
    }

    void RegisterWithCursor(const char* name, const platform::CursorImage* image)
    {
        WNDCLASS windowClass {};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.hCursor = platform::CursorHandleFor(image);
        windowClass.lpszClassName = name;
        // A failed ASSERT leaves this helper but not SetUp, which goes on to its next statement.
        ASSERT_TRUE(RegisterClass(&windowClass));
    }

    // The images are members because the classes refer to them by handle; they are destroyed after
    // TearDown has stopped the platform.
    platform::CursorImage crosshair;
    platform::CursorImage beam;
};

TEST_F(PointerTest, ThePointerShowsWhileTheDisplayCountIsNotNegative)
{
    EXPECT_TRUE(backend.pointerVisible);
    // The count starts at 0 and the call returns it after the change: 0, -1, -2, -1, 0, 1. Two
    // hides therefore need two shows before the pointer is back.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(backend.pointerVisible);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(backend.pointerVisible);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(backend.pointerVisible);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_TRUE(backend.pointerVisible);
}

TEST_F(PointerTest, SystemCursorsAndIconsComeFromTheResourcesOneHandleEach)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    ASSERT_NE(platform::CursorImageOf(arrow), nullptr);
    EXPECT_GT(platform::CursorImageOf(arrow)->width, 0);
    // An id with no system cursor behind it gives null, not a default cursor.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);

    HICON exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
    ASSERT_NE(exclamation, nullptr);
    // The predefined name and the numeric id reach the same resource, so they must share one
    // handle.
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_EXCLAMATION_ID)), exclamation);
    ASSERT_NE(platform::IconImageOf(exclamation), nullptr);
    EXPECT_EQ(platform::IconImageOf(exclamation)->width, 32);
    EXPECT_NE(LoadIcon(nullptr, IDI_HAND), exclamation);
    // A cursor handle is not accepted as an icon, even though both kinds come from the resources.
    EXPECT_EQ(platform::IconImageOf(reinterpret_cast<HICON>(arrow)), nullptr);
}

TEST_F(PointerTest, SetCursorReturnsThePreviousAndShowsTheNewOne)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR cross = platform::CursorHandleFor(&crosshair);
    int changes = backend.pointerImageChanges;
    // The arrow is the current cursor from the start, before any pointer movement.
    EXPECT_EQ(SetCursor(cross), arrow);
    EXPECT_EQ(backend.pointerImage.width, 5);
    // Setting the current cursor again returns it but sends nothing to the backend, hence a single
    // change counted below.
    EXPECT_EQ(SetCursor(cross), cross);
    EXPECT_EQ(backend.pointerImageChanges, changes + 1);
    // Null is a valid cursor that shows an empty image. It also becomes the previous cursor, which
    // is why the next call returns null.
    EXPECT_EQ(SetCursor(nullptr), cross);
    EXPECT_TRUE(backend.pointerImage.argb.empty());
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(std::uintptr_t { 0x42 })), nullptr);
}

TEST_F(PointerTest, MovingOverAWindowAppliesItsClassCursor)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    HWND window = Popup(Rect::FromSize(100, 100, 200, 100), style, nullptr, 0, "Crosshair");
    HWND field = Child(window, { 10, 10, 60, 30 }, 1, WS_CHILD | WS_VISIBLE, "Beam");
    Pump();
    // The client area starts at (101, 119), past a border of 1 and a caption of 18. The field
    // covers client y 10 to 29, so this point, at client (49, 31), lies just below it and belongs
    // to the popup.
    backend.Queue(MoveTo(150, 150));
    Pump();
    EXPECT_EQ(backend.pointerImage.width, 5);
    std::vector<Logged> setCursor = Log().Of(window, WM_SETCURSOR);
    ASSERT_EQ(setCursor.size(), 1u);
    EXPECT_EQ(setCursor[0].wParam, reinterpret_cast<WPARAM>(window));
    // The high word of lParam names the mouse message that caused the request.
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(setCursor[0].lParam)), WM_MOUSEMOVE);

    // Client point (20, 15), which is inside the field.
    backend.Queue(MoveTo(100 + 1 + 20, 100 + 1 + 18 + 15));
    Pump();
    EXPECT_EQ(backend.pointerImage.width, 3);  // the child's, though its parent was asked first
    EXPECT_EQ(Log().Count(field, WM_SETCURSOR), 1);
    // The second one is the field's request passed up to its parent; it did not come from a hit on
    // the popup itself.
    EXPECT_EQ(Log().Count(window, WM_SETCURSOR), 2);

    backend.Queue(MoveTo(150, 105));  // the caption
    Pump();
    // Outside the client area the arrow is used in place of the class cursor.
    EXPECT_EQ(backend.pointerImage.width, platform::CursorImageOf(LoadCursor(nullptr, IDC_ARROW))->width);
}

TEST_F(PointerTest, TheCursorPositionStartsAtTheBackendsAndFollowsTheEvents)
{
    POINT at {};
    ASSERT_TRUE(GetCursorPos(&at));
    // The backend's starting position, the middle of a 640 x 480 screen.
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 240);
    Popup({ 0, 0, 640, 480 });
    backend.Queue(MoveTo(7, 9));
    Pump();
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, 9);
}

}  // namespace
}  // namespace windowtest
