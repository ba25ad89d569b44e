// Erasing, update areas, painting, frames and draw targets.

#include "platform/window/WindowMetrics.h"
#include "platform/window/WindowUpdates.h"
#include "tests/support/GdiProbe.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::Rect;

// A colour that tests paint by hand over the red or blue of the class brushes. Where green is
// left, nothing was erased; where it is gone, the class brush has been at work.
constexpr COLORREF green = RGB(0, 200, 0);

class PaintTest : public WindowFixture {
protected:
    // Draws straight into the window through GetDC. This creates no update area, so it causes no
    // WM_PAINT that a test would have to allow for.
    void FillClient(HWND window, COLORREF colour)
    {
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT client {};
        GetClientRect(window, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
    }

    std::optional<HWND> PendingPaint()
    {
        MSG msg {};
        // The filter lets only WM_PAINT through, and PM_NOREMOVE leaves it pending, so asking
        // changes nothing for a later Pump.
        if (!PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) return std::nullopt;
        return msg.hwnd;
    }
};

TEST_F(PaintTest, ShowingErasesWithTheClassBrushAndLeavesAPaintPending)
{
    HWND window = Popup({ 10, 10, 110, 60 }, WS_POPUP, nullptr, 0, "Red");
    EXPECT_FALSE(PendingPaint());
    ShowWindow(window, SW_SHOW);
    // No message has been dispatched yet: the background is erased during ShowWindow itself, and
    // only the painting waits for the loop.
    EXPECT_EQ(ClientPixel(window, 0, 0), red);
    EXPECT_EQ(ClientPixel(window, 99, 49), red);
    EXPECT_EQ(PendingPaint(), window);
    Pump();
    EXPECT_FALSE(PendingPaint());
    EXPECT_EQ(ScreenPixel(10, 10), platform::PixelFromColorref(red));
    EXPECT_EQ(ScreenPixel(9, 10), 0u);  // the black desktop
}

TEST_F(PaintTest, TheAreaADestroyedWindowLeavesIsErasedWithTheBrushOfTheWindowBelow)
{
    HWND below = Popup({ 0, 0, 640, 480 }, WS_POPUP | WS_VISIBLE, nullptr, 0, "Red");
    Pump();
    // Green replaces the erased background, so the red found later can only come from a new erase.
    FillClient(below, green);
    HWND above = Popup({ 100, 100, 300, 200 });
    Pump();
    ASSERT_EQ(ScreenPixel(150, 150), platform::PixelFromColorref(blue));
    std::size_t presents = backend.presents.size();

    DestroyWindow(above);
    // The right and bottom edges are exclusive. The uncovered area is (100, 100) to (300, 200), so
    // (299, 199) is its last pixel, while x 99 and x 300 must keep their green.
    EXPECT_EQ(ClientPixel(below, 150, 150), red);
    EXPECT_EQ(ClientPixel(below, 100, 100), red);
    EXPECT_EQ(ClientPixel(below, 299, 199), red);
    EXPECT_EQ(ClientPixel(below, 99, 150), green);
    EXPECT_EQ(ClientPixel(below, 300, 150), green);
    EXPECT_EQ(PendingPaint(), below);
    Pump();
    ASSERT_EQ(backend.presents.size(), presents + 1);
    // The loss of a window leads to a single present, limited to the area it had covered.
    EXPECT_EQ(backend.presents.back().changed, (Rect { 100, 100, 300, 200 }));
    EXPECT_EQ(ScreenPixel(150, 150), platform::PixelFromColorref(red));
    EXPECT_EQ(ScreenPixel(50, 50), platform::PixelFromColorref(green));
}

// The display lost part of a window (another program's window went away over
// it): that part alone is erased with the class brush and painted again.
TEST_F(PaintTest, AnExposedAreaIsErasedWithTheClassBrushAndPainted)
{
    HWND window = Popup({ 100, 100, 400, 300 }, WS_POPUP | WS_VISIBLE, nullptr, 0, "Red");
    Pump();
    FillClient(window, green);
    Pump();
    ASSERT_EQ(backend.presents.back().windows.size(), 1u);
    platform::InputEvent exposed;
    exposed.kind = platform::InputEvent::Kind::ExposeWindow;
    // The event names the window by the id under which it was last presented, so a Pump has to
    // come first.
    exposed.windowId = backend.presents.back().windows.front().id;
    exposed.area = { 150, 120, 200, 160 };  // screen coordinates
    backend.Queue(exposed);
    std::size_t presents = backend.presents.size();
    Pump();

    // The window stands at (100, 100), so the exposed area is (50, 20) to (100, 60) in client
    // coordinates. The points checked are its first and last pixels and the neighbours just
    // outside.
    EXPECT_EQ(ClientPixel(window, 50, 20), red);
    EXPECT_EQ(ClientPixel(window, 99, 59), red);
    EXPECT_EQ(ClientPixel(window, 49, 20), green);
    EXPECT_EQ(ClientPixel(window, 100, 20), green);
    EXPECT_EQ(ClientPixel(window, 50, 60), green);
    // One from the first showing and one from the exposure; filling the client area by hand added
    // none.
    EXPECT_EQ(Log().Count(window, WM_PAINT), 2);
    ASSERT_EQ(backend.presents.size(), presents + 1);
    EXPECT_EQ(ScreenPixel(150, 120), platform::PixelFromColorref(red));
}

TEST_F(PaintTest, AHiddenChildsAreaIsErasedWithItsParentsBrush)
{
    HWND parent = Popup({ 0, 0, 200, 200 }, WS_POPUP | WS_VISIBLE, nullptr, 0, "Red");
    HWND child = Child(parent, { 20, 20, 60, 60 }, 1);
    Pump();
    FillClient(child, green);
    // Children draw on the surface of their top-level window, so the child's green can be read
    // through the parent.
    ASSERT_EQ(ClientPixel(parent, 30, 30), green);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(ClientPixel(parent, 30, 30), red);
    EXPECT_EQ(PendingPaint(), parent);

    // Moving a child erases where it was and where it goes.
    ShowWindow(child, SW_SHOW);
    FillClient(child, green);
    MoveWindow(child, 100, 100, 40, 40, TRUE);
    EXPECT_EQ(ClientPixel(parent, 30, 30), red);
    // The child's class brush, not the green: the old picture is not carried along to the new
    // place.
    EXPECT_EQ(ClientPixel(parent, 110, 110), blue);
}

TEST_F(PaintTest, ASiblingAboveStaysOnTopWhenAChildBelowItShowsOrMoves)
{
    HWND parent = Popup({ 0, 0, 200, 200 });
    // The child created first lies above its later siblings.
    HWND above = Child(parent, { 10, 10, 60, 60 }, 1);
    HWND below = Child(parent, { 40, 40, 100, 100 }, 2, WS_CHILD, "Red");
    Pump();
    ShowWindow(below, SW_SHOW);
    // The two overlap from (40, 40) to (60, 60). Showing the lower one must leave this point to
    // the sibling above, while (70, 70) belongs to the lower one alone.
    EXPECT_EQ(ClientPixel(parent, 50, 50), blue);  // the sibling above, erased again
    EXPECT_EQ(ClientPixel(parent, 70, 70), red);
    MSG msg {};
    std::vector<HWND> painted;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        painted.push_back(msg.hwnd);
        // WM_PAINT keeps coming back until the window has validated its update area. Without the
        // dispatch this loop would never end.
        DispatchMessage(&msg);
    }
    std::vector<HWND> expected { parent, below, above };  // the top sibling last
    EXPECT_EQ(painted, expected);

    // The lower child now covers (20, 20) to (80, 80). The point (50, 50) is still under the upper
    // sibling, (70, 70) is still the lower child's, and (90, 90) has been given up.
    MoveWindow(below, 20, 20, 60, 60, TRUE);
    EXPECT_EQ(ClientPixel(parent, 50, 50), blue);
    EXPECT_EQ(ClientPixel(parent, 70, 70), red);
    EXPECT_EQ(ClientPixel(parent, 90, 90), blue);  // the parent, where the child was
}

TEST_F(PaintTest, BeginPaintCoversTheUpdateAreaAndDrawsOnlyInsideIt)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    Pump();
    bool answerErase = true;
    PAINTSTRUCT seen {};
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Returning 0 says the background was not erased, which BeginPaint passes on as fErase.
        if (message == WM_ERASEBKGND && !answerErase) return 0;
        if (message != WM_PAINT) return std::nullopt;
        HDC dc = BeginPaint(w, &seen);
        HBRUSH brush = CreateSolidBrush(green);
        RECT all { 0, 0, 100, 100 };
        // Fills the whole client area on purpose. Only the clipping of the paint DC keeps the
        // green inside the update area.
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(w, &seen);
        return 0;
    });
    RECT area { 10, 20, 30, 40 };
    InvalidateRect(window, &area, TRUE);
    // Set after InvalidateRect and yet enough to make fErase true, so the erase is asked for later
    // and not during the call.
    answerErase = false;
    Pump();
    EXPECT_EQ(seen.rcPaint.left, 10);
    EXPECT_EQ(seen.rcPaint.top, 20);
    EXPECT_EQ(seen.rcPaint.right, 30);
    EXPECT_EQ(seen.rcPaint.bottom, 40);
    EXPECT_TRUE(seen.fErase);  // the window did not erase
    EXPECT_EQ(ClientPixel(window, 15, 25), green);
    EXPECT_EQ(ClientPixel(window, 5, 5), blue);
    EXPECT_EQ(ClientPixel(window, 30, 25), blue);

    // Two invalidations make one update area, painted by one WM_PAINT.
    RECT a { 0, 0, 5, 5 };
    RECT b { 50, 60, 55, 65 };
    InvalidateRect(window, &a, FALSE);
    InvalidateRect(window, &b, FALSE);
    int paints = Log().Count(window, WM_PAINT);
    Pump();
    EXPECT_EQ(Log().Count(window, WM_PAINT), paints + 1);
    // rcPaint is the box around both areas, (0, 0) to (55, 65). Neither call asked for an erase,
    // so fErase stays false.
    EXPECT_EQ(seen.rcPaint.right, 55);
    EXPECT_EQ(seen.rcPaint.bottom, 65);
    EXPECT_FALSE(seen.fErase);
    EXPECT_FALSE(PendingPaint());
}

TEST_F(PaintTest, InvalidatingAParentMakesItsChildrenThereRepaintToo)
{
    HWND parent = Popup({ 0, 0, 200, 200 });
    HWND inside = Child(parent, { 10, 10, 50, 50 }, 1);
    HWND outside = Child(parent, { 100, 100, 150, 150 }, 2);
    Pump();
    // Reaches over the whole first child but stops short of the second, which starts at (100,
    // 100).
    RECT area { 0, 0, 60, 60 };
    InvalidateRect(parent, &area, TRUE);
    std::vector<HWND> painted;
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT) painted.push_back(msg.hwnd);
        DispatchMessage(&msg);
    }
    std::vector<HWND> expected { parent, inside };  // parents first
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(Log().Count(outside, WM_PAINT), 1);  // from its first showing only
}

TEST_F(PaintTest, ResizingATopLevelWindowRepaintsItAndSendsItsNewSize)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    Pump();
    FillClient(window, green);
    MoveWindow(window, 20, 30, 300, 200, TRUE);
    std::vector<Logged> size = Log().Of(window, WM_SIZE);
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(size[0].lParam)), 300);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(size[0].lParam)), 200);
    ASSERT_EQ(Log().Of(window, WM_MOVE).size(), 1u);
    EXPECT_EQ(ClientPixel(window, 50, 50), blue);
    EXPECT_EQ(ClientPixel(window, 299, 199), blue);
    EXPECT_EQ(PendingPaint(), window);
    Pump();
    // The last pixel of the window in its new place: 20 + 299 and 30 + 199. The point below was
    // inside the old place and must show the desktop again.
    EXPECT_EQ(ScreenPixel(319, 229), platform::PixelFromColorref(blue));
    EXPECT_EQ(ScreenPixel(10, 10), 0u);
}

TEST_F(PaintTest, FramesTakeTheirShareAndAreDrawnInTheClassicLook)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    HWND dialog = Popup(Rect::FromSize(100, 50, 300, 200), style);
    RECT client {};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 292);   // a frame of 4 on each side
    EXPECT_EQ(client.bottom, 174);  // and a caption of 18
    POINT origin { 0, 0 };
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(origin.x, 104);
    EXPECT_EQ(origin.y, 72);
    ScreenToClient(dialog, &origin);
    EXPECT_EQ(origin.x, 0);

    HWND bordered = Child(dialog, { 10, 10, 60, 30 }, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    GetClientRect(bordered, &client);
    // The child is 50 by 20, and its border takes 1 pixel on each side.
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 18);
    // ES_AUTOHSCROLL shares its bit with DS_MODALFRAME and makes no frame on a child.
    HWND edit = Child(dialog, { 10, 40, 60, 60 }, 2, WS_CHILD | WS_VISIBLE | 0x80);
    GetClientRect(edit, &client);
    EXPECT_EQ(client.right, 50);

    // A window DC counts from the corner of the whole window, frame included, so the first client
    // pixel is (4, 22).
    HDC dc = GetWindowDC(dialog);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 100), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(0, 0, 0x80));
    // The box starts at (280, 6) in the window, and this is the pixel just inside its corner, at
    // (281, 7).
    EXPECT_EQ(GetPixel(dc, 300 - 4 - 2 - 13, 4 + 2 + 1), RGB(0xC0, 0xC0, 0xC0));  // the close box
    EXPECT_EQ(GetPixel(dc, 4, 22), blue);
    ReleaseDC(dialog, dc);
    HDC childDc = GetWindowDC(bordered);
    EXPECT_EQ(GetPixel(childDc, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(childDc, 1, 5), blue);
    ReleaseDC(bordered, childDc);
}

TEST_F(PaintTest, TheCaptionShowsTheTitleInWhite)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    HWND dialog = Popup(Rect::FromSize(100, 50, 300, 200), style);
    auto whitePixels = [&]() {
        HDC dc = GetWindowDC(dialog);
        int white = 0;
        for (int y = 4; y < 22; ++y) {
            // The scan covers the caption's rows and stops at x 270, short of the close box, so
            // that only the title is counted.
            for (int x = 4; x < 270; ++x) white += GetPixel(dc, x, y) == RGB(255, 255, 255) ? 1 : 0;
        }
        ReleaseDC(dialog, dc);
        return white;
    };
    int shortTitle = whitePixels();
    EXPECT_GT(shortTitle, 0);
    SendMessage(dialog, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("A much longer title for the caption"));
    // Counted before any Pump: the caption is redrawn while WM_SETTEXT is being handled.
    EXPECT_GT(whitePixels(), shortTitle);
    Pump();
    EXPECT_EQ(backend.presents.back().windows.front().caption, "A much longer title for the caption");
}

TEST_F(PaintTest, DrawTargetsClipToEveryAncestorsClientArea)
{
    HWND dialog = Popup(Rect::FromSize(100, 50, 200, 100), WS_POPUP | WS_BORDER | WS_VISIBLE);
    HWND panel = Child(dialog, { 10, 10, 110, 60 }, 1);
    HWND overhanging = Child(panel, { 80, 30, 180, 90 }, 2, WS_CHILD | WS_VISIBLE | WS_BORDER);

    std::optional<platform::DcTarget> client = platform::ClientDrawTarget(overhanging);
    ASSERT_TRUE(client);
    // Origins are measured on the dialog's surface, not on the screen: the dialog's border, the
    // panel's position, the child's position and the child's own border add up to (92, 42).
    EXPECT_EQ(client->origin, (platform::Point { 1 + 10 + 80 + 1, 1 + 10 + 30 + 1 }));
    // The panel's client area is (11, 11) to (111, 61) on the surface. The child reaches beyond it
    // to the right and below, so the panel's edges cut it off there.
    EXPECT_EQ(client->clip, (Rect { 92, 42, 111, 61 }));  // inside the panel's client area
    EXPECT_EQ(client->window, overhanging);
    std::optional<platform::DcTarget> whole = platform::WindowDrawTarget(overhanging);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->origin, (platform::Point { 91, 41 }));
    EXPECT_EQ(whole->clip, (Rect { 91, 41, 111, 61 }));
    EXPECT_EQ(client->surface, whole->surface);
    EXPECT_EQ(platform::WindowDrawTarget(dialog)->clip, (Rect { 0, 0, 200, 100 }));

    ShowWindow(panel, SW_HIDE);
    // A child of a hidden window still has a target, but an empty clip, so drawing on it changes
    // nothing. Only an unknown handle gives no target at all.
    EXPECT_TRUE(platform::ClientDrawTarget(overhanging)->clip.IsEmpty());
    EXPECT_FALSE(platform::ClientDrawTarget(reinterpret_cast<HWND>(std::uintptr_t { 0x77 })));
    EXPECT_EQ(platform::ScreenDrawTarget().surface, nullptr);
}

}  // namespace
}  // namespace windowtest
