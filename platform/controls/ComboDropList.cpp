/*
 * Opens, places, scrolls and hit-tests the popup list of a combo box, and paints its scroll bar.
 * Open stores the row geometry, creates the popup hidden, attaches the source and only then shows
 * it, so that painting finds everything in place. Mouse input reaching the popup is turned into
 * the combo box's coordinates and sent there. Scrolling meets in ScrollTo, which clamps the first
 * row shown and invalidates the window; the repaint goes back through the source's PaintList. The
 * scroll bar is a short-lived value built from the current count, rows and top whenever one is
 * painted or clicked.
 */
#include "platform/controls/ComboDropList.h"

#include <algorithm>

#include "platform/controls/ControlPainter.h"
#include "platform/controls/ControlWindow.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"

namespace platform {
namespace {

constexpr int border = 1;  // the list's frame, on every side

// Climbs from a child control to the first window without WS_CHILD, which becomes the popup's
// owner. The style is tested before GetParent because for a top-level window GetParent may return
// its owner, which would climb too far.
HWND TopLevelOf(HWND window)
{
    while ((static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & WS_CHILD) != 0) {
        HWND parent = GetParent(window);
        if (parent == nullptr) break;
        window = parent;
    }
    return window;
}

// Below the combo box, or above it when the list would leave the screen.
POINT ListOrigin(HWND combo, int listHeight)
{
    RECT client {};
    GetClientRect(combo, &client);
    POINT below { 0, client.bottom };
    ClientToScreen(combo, &below);
    // A list that ends exactly at the screen's bottom still counts as fitting. On a screen 768
    // high, a list of 130 starting at 700 would end at 830, so it goes above; with the client
    // area's top at 680 it starts at 550.
    if (below.y + listHeight <= GetSystemMetrics(SM_CYSCREEN)) return below;
    POINT above { 0, -listHeight };
    ClientToScreen(combo, &above);
    return { above.x, std::max<LONG>(0, above.y) };
}

constexpr COLORREF trackColour = RGB(224, 224, 224);

bool Contains(const RECT& r, POINT p)
{
    return PtInRect(&r, p) != FALSE;
}

void PaintBox(const ControlPainter& painter, const RECT& box)
{
    painter.Fill(box, Shade::Face);
    painter.Frame(box, Shade::Black);
    painter.Edge(RECT { box.left + 1, box.top + 1, box.right - 1, box.bottom - 1 }, Shade::White, Shade::Shadow);
}

// The vertical scroll bar of the open list; says which part a point is on
// and where a click there scrolls to.
class ListScrollBar {
public:
    enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

    // bar: the bar's rectangle; rows of count are shown, the first being top.
    ListScrollBar(const RECT& bar, int count, int rows, int top);

    Part PartAt(POINT point) const;
    // The first row shown after a click on part.
    int Scrolled(Part part) const;
    void Paint(HDC dc) const;

private:
    RECT UpBox() const;
    RECT DownBox() const;
    RECT Thumb() const;  // empty when the track is too short for it
    int MaxTop() const { return count_ > rows_ ? count_ - rows_ : 0; }

    // These four are a snapshot of the list for one paint or one click. After the list scrolls, a
    // new object is needed.
    RECT bar_;
    int count_;
    int rows_;
    int top_;
};

ListScrollBar::ListScrollBar(const RECT& bar, int count, int rows, int top)
    : bar_(bar), count_(count), rows_(std::max(1, rows)), top_(top)
{
}

RECT ListScrollBar::UpBox() const
{
    // Half the bar's height is the limit, so the two arrow boxes never overlap: a bar 20 high gets
    // two boxes of 10.
    const int height = std::min<int>(ComboDropList::scrollBarWidth, (bar_.bottom - bar_.top) / 2);
    return { bar_.left, bar_.top, bar_.right, bar_.top + height };
}

RECT ListScrollBar::DownBox() const
{
    const int height = std::min<int>(ComboDropList::scrollBarWidth, (bar_.bottom - bar_.top) / 2);
    return { bar_.left, bar_.bottom - height, bar_.right, bar_.bottom };
}

// The thumb is as tall as the bar is wide, whatever the number of entries. With a bar 16 wide and
// 130 high, from 0, the track runs from 16 to 114; 20 entries in 8 rows with top 6 give an offset
// of (98 - 16) * 6 / 12 = 41, so the thumb lies from 57 to 73. The MaxTop test also guards the
// division.
RECT ListScrollBar::Thumb() const
{
    const int trackTop = UpBox().bottom;
    const int trackLength = DownBox().top - trackTop;
    const int size = bar_.right - bar_.left;
    if (trackLength < size || MaxTop() == 0) return {};
    const int offset = (trackLength - size) * std::clamp(top_, 0, MaxTop()) / MaxTop();
    return { bar_.left, trackTop + offset, bar_.right, trackTop + offset + size };
}

ListScrollBar::Part ListScrollBar::PartAt(POINT point) const
{
    if (!Contains(bar_, point)) return Part::None;
    if (Contains(UpBox(), point)) return Part::LineUp;
    if (Contains(DownBox(), point)) return Part::LineDown;
    const RECT thumb = Thumb();
    if (Contains(thumb, point)) return Part::Thumb;
    return point.y < thumb.top ? Part::PageUp : Part::PageDown;
}

// None and Thumb leave the top as it is, apart from the clamp. With 20 entries in 8 rows, PageDown
// from 10 gives 18, clamped to 12.
int ListScrollBar::Scrolled(Part part) const
{
    int top = top_;
    switch (part) {
    case Part::LineUp: top -= 1; break;
    case Part::LineDown: top += 1; break;
    case Part::PageUp: top -= rows_; break;
    case Part::PageDown: top += rows_; break;
    default: break;
    }
    return std::clamp(top, 0, MaxTop());
}

void ListScrollBar::Paint(HDC dc) const
{
    ControlPainter painter(dc);
    painter.FillColour(bar_, trackColour);
    const RECT up = UpBox();
    const RECT down = DownBox();
    PaintBox(painter, up);
    PaintBox(painter, down);
    // The arrow pictures are 7 wide and 4 high, hence the 7 and 4 in the centring; in a box of 16
    // by 16 they start 4 across and 6 down.
    const int arrowLeft = up.left + (up.right - up.left - 7) / 2;
    painter.Picture(arrowLeft, up.top + (up.bottom - up.top - 4) / 2, { "   #   ", "  ###  ", " ##### ", "#######" },
                    { { '#', Shade::Black } });
    painter.Picture(arrowLeft, down.top + (down.bottom - down.top - 4) / 2,
                    { "#######", " ##### ", "  ###  ", "   #   " }, { { '#', Shade::Black } });
    const RECT thumb = Thumb();
    if (thumb.bottom > thumb.top) PaintBox(painter, thumb);
}

constexpr LRESULT noActivate = 3;  // MA_NOACTIVATE

// The popup's window: its combo box paints it, and its mouse input goes on
// to the combo box.
class ComboListWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Attach(ComboListSource* source) { source_ = source; }

protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnFocus(bool /*gained*/) override {}
    bool OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PassOn(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Not owned, and null until Attach. The window already receives messages while it is being
    // created, so its users test for null.
    ComboListSource* source_ = nullptr;
};

void ComboListWindow::Paint(HDC dc, const RECT& client)
{
    if (source_ != nullptr) source_->PaintList(dc, client);
}

bool ComboListWindow::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    // Keeps a click on the popup from activating it, so activation stays where it was, while the
    // click itself is still delivered.
    case WM_MOUSEACTIVATE: result = noActivate; return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: PassOn(message, wParam, lParam); return true;
    default: return false;
    }
}

// To the combo box, in its client coordinates.
void ComboListWindow::PassOn(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (source_ == nullptr) return;
    HWND combo = source_->ComboWindow();
    POINT point = PointOfMouseMessage(lParam);
    ClientToScreen(Handle(), &point);
    ScreenToClient(combo, &point);
    SendMessage(combo, message, wParam, MAKELPARAM(point.x, point.y));
}

}  // namespace

LRESULT ComboDropList::ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProcedure<ComboListWindow>(window, message, wParam, lParam);
}

// When the list is already open, returns true and ignores the arguments. On failure window_ is
// null, so IsOpen stays false.
bool ComboDropList::Open(ComboListSource& source, int rows, int itemHeight, int count, int selection)
{
    if (IsOpen()) return true;
    HWND combo = source.ComboWindow();
    rows_ = std::max(1, rows);
    itemHeight_ = std::max(1, itemHeight);
    count_ = count;
    top_ = 0;
    RECT client {};
    GetClientRect(combo, &client);
    // Eight rows of 16 need 8 * 16 + 2 = 130, the frame included.
    const int height = rows_ * itemHeight_ + 2 * border;
    const POINT origin = ListOrigin(combo, height);
    window_ = CreateWindowEx(WS_EX_TOPMOST, className, "", WS_POPUP, origin.x, origin.y, client.right, height,
                             TopLevelOf(combo), nullptr, GetProgramInstance(), nullptr);
    if (window_ == nullptr) return false;
    if (auto* list = dynamic_cast<ComboListWindow*>(ControlWindow::Find(window_))) list->Attach(&source);
    // Needs window_, rows_ and count_ set. From top 0, selection 10 in 8 rows scrolls to top 3; a
    // selection of -1 leaves the list at its start.
    KeepShown(selection);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void ComboDropList::Close()
{
    // window_ is cleared before the window is destroyed, so messages handled during the
    // destruction already see the list as closed. The IsWindow test covers a popup that has gone
    // already, for example with its owner.
    HWND window = window_;
    window_ = nullptr;
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

// The number of rows and the popup's size stay as they were; only the top is pulled back. Going
// from 20 entries to 10 with 8 rows moves top 12 to 2. It repaints even when the top is unchanged,
// since the scroll bar or the entries may differ.
void ComboDropList::SetCount(int count)
{
    count_ = count;
    top_ = std::clamp(top_, 0, std::max(0, count_ - rows_));
    if (IsOpen()) InvalidateRect(window_, nullptr, TRUE);
}

int ComboDropList::Width() const
{
    RECT client {};
    GetClientRect(window_, &client);
    return client.right;
}

RECT ComboDropList::ScrollBarRect() const
{
    const int width = Width();
    return { width - border - scrollBarWidth, border, width - border, border + rows_ * itemHeight_ };
}

// True means the point was on the bar, not that the list moved: a click on the thumb, or on an
// arrow at the end of the range, counts too.
bool ComboDropList::ClickScrollBar(POINT point)
{
    if (!HasScrollBar()) return false;
    const ListScrollBar bar(ScrollBarRect(), count_, rows_, top_);
    const ListScrollBar::Part part = bar.PartAt(point);
    if (part == ListScrollBar::Part::None) return false;
    ScrollTo(bar.Scrolled(part));
    return true;
}

void ComboDropList::PaintScrollBar(HDC dc) const
{
    if (HasScrollBar()) ListScrollBar(ScrollBarRect(), count_, rows_, top_).Paint(dc);
}

// Doesn't check that the entry is visible: an index before top_ gives a rectangle above the rows.
// With top 3 and height 16, entry 5 starts at 1 + 2 * 16 = 33.
RECT ComboDropList::ItemRect(int index) const
{
    const int right = Width() - border - (HasScrollBar() ? scrollBarWidth : 0);
    const int top = border + (index - top_) * itemHeight_;
    return { border, top, right, top + itemHeight_ };
}

int ComboDropList::ItemAt(POINT point) const
{
    const int right = Width() - border - (HasScrollBar() ? scrollBarWidth : 0);
    // The test on y is needed because integer division rounds towards zero: a point on the top
    // frame line would otherwise count as the first row.
    if (point.x < border || point.x >= right || point.y < border) return -1;
    const int index = top_ + (point.y - border) / itemHeight_;
    return Shows(index) ? index : -1;
}

bool ComboDropList::Contains(POINT point) const
{
    RECT client {};
    GetClientRect(window_, &client);
    return IsOpen() && PtInRect(&client, point) != FALSE;
}

POINT ComboDropList::FromCombo(HWND combo, POINT point) const
{
    ClientToScreen(combo, &point);
    ScreenToClient(window_, &point);
    return point;
}

bool ComboDropList::ScrollTo(int top)
{
    top = std::clamp(top, 0, std::max(0, count_ - rows_));
    if (top == top_) return false;
    top_ = top;
    if (IsOpen()) InvalidateRect(window_, nullptr, TRUE);
    return true;
}

// Scrolls no further than needed: an entry above the rows becomes the first one shown, an entry
// below them the last. False also covers an index out of range and an entry already in view.
bool ComboDropList::KeepShown(int index)
{
    if (index < 0 || index >= count_) return false;
    if (index < top_) return ScrollTo(index);
    if (index >= top_ + rows_) return ScrollTo(index - rows_ + 1);
    return false;
}

}  // namespace platform
