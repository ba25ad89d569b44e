#pragma once
// The geometry and the life of a combo box's open list: the popup window
// below the combo box (above it when the screen ends first), how many rows
// it shows and which comes first, where each entry lies, and its scroll bar
// when the entries are more than the rows.

#include "platform/controls/ListScrollBar.h"
#include "platform/win/WinTypes.h"

namespace platform {

class ComboListSource;

class ComboDropList {
public:
    static constexpr const char* kClassName = "ComboLBox";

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
    ListScrollBar ScrollBar() const;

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

    HWND window_ = nullptr;
    int rows_ = 1;
    int top_ = 0;
    int count_ = 0;
    int itemHeight_ = 1;
};

}  // namespace platform
