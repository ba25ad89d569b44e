#include "platform/controls/ComboDropList.h"

#include <algorithm>

#include "platform/controls/ComboListWindow.h"
#include "platform/controls/ControlTable.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"

namespace platform {
namespace {

constexpr int kBorder = 1;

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
    if (below.y + listHeight <= GetSystemMetrics(SM_CYSCREEN)) return below;
    POINT above { 0, -listHeight };
    ClientToScreen(combo, &above);
    return { above.x, std::max<LONG>(0, above.y) };
}

}  // namespace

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
    const int height = rows_ * itemHeight_ + 2 * kBorder;
    const POINT origin = ListOrigin(combo, height);
    window_ = CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP, origin.x, origin.y, client.right, height,
                             TopLevelOf(combo), nullptr, GetProgramInstance(), nullptr);
    if (window_ == nullptr) return false;
    if (auto* list = dynamic_cast<ComboListWindow*>(ControlTable::Find(window_))) list->Attach(&source);
    KeepShown(selection);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void ComboDropList::Close()
{
    HWND window = window_;
    window_ = nullptr;
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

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

ListScrollBar ComboDropList::ScrollBar() const
{
    const int width = Width();
    const RECT bar { width - kBorder - ListScrollBar::kWidth, kBorder, width - kBorder,
                     kBorder + rows_ * itemHeight_ };
    return ListScrollBar(bar, count_, rows_, top_);
}

RECT ComboDropList::ItemRect(int index) const
{
    const int right = Width() - kBorder - (HasScrollBar() ? ListScrollBar::kWidth : 0);
    const int top = kBorder + (index - top_) * itemHeight_;
    return { kBorder, top, right, top + itemHeight_ };
}

int ComboDropList::ItemAt(POINT point) const
{
    const int right = Width() - kBorder - (HasScrollBar() ? ListScrollBar::kWidth : 0);
    if (point.x < kBorder || point.x >= right || point.y < kBorder) return -1;
    const int index = top_ + (point.y - kBorder) / itemHeight_;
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

bool ComboDropList::KeepShown(int index)
{
    if (index < 0 || index >= count_) return false;
    if (index < top_) return ScrollTo(index);
    if (index >= top_ + rows_) return ScrollTo(index - rows_ + 1);
    return false;
}

}  // namespace platform
