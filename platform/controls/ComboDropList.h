#pragma once
// The geometry and the life of a combo box's open list: the popup window
// below the combo box (above it when the screen ends first), how many rows
// it shows and which comes first, where each entry lies, and its scroll bar
// when the entries are more than the rows (the bar's arrow boxes, its
// square thumb and the track between). The popup (class "ComboLBox") is made
// when the list opens and destroyed when it closes; the combo box paints it
// and takes its mouse input: it holds the capture while the list is open,
// and whatever mouse input reaches the list itself is passed on to it.

#include "platform/win/WinTypes.h"

namespace platform {

// What an open list shows; the combo box behind it.
class ComboListSource {
public:
    virtual ~ComboListSource() = default;
    virtual void PaintList(HDC dc, const RECT& client) = 0;
    virtual HWND ComboWindow() const = 0;
};

class ComboDropList {
public:
    static constexpr const char* className = "ComboLBox";
    static constexpr int scrollBarWidth = 16;

    // The window procedure of the list's class.
    static LRESULT ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool IsOpen() const { return window_ != nullptr; }
    HWND Window() const { return window_; }

    // Shows the list for source's combo box, with room for `rows` entries
    // of `itemHeight`, scrolled so that `selection` shows.
    bool Open(ComboListSource& source, int rows, int itemHeight, int count, int selection);
    void Close();

    int Rows() const { return rows_; }
    int Top() const { return top_; }
    void SetCount(int count);
    bool HasScrollBar() const { return count_ > rows_; }
    // A click at point (in the list's client coordinates) on the scroll bar
    // scrolls the list; false when point is not on the bar.
    bool ClickScrollBar(POINT point);
    void PaintScrollBar(HDC dc) const;

    // In the list's client coordinates.
    RECT ItemRect(int index) const;
    bool Shows(int index) const { return index >= top_ && index < top_ + rows_ && index < count_; }
    int ItemAt(POINT point) const;  // -1: no entry there
    bool Contains(POINT point) const;
    POINT FromCombo(HWND combo, POINT point) const;

    // Both repaint the list and return true when the first row shown changes.
    bool ScrollTo(int top);
    bool KeepShown(int index);

private:
    int Width() const;
    RECT ScrollBarRect() const;

    HWND window_ = nullptr;
    int rows_ = 1;
    int top_ = 0;
    int count_ = 0;
    int itemHeight_ = 1;
};

}  // namespace platform
