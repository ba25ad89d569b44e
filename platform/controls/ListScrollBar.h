#pragma once
// The vertical scroll bar of a combo box's open list: an arrow box at each
// end, a square thumb that shows where the rows shown lie, and the track
// between. Says which part a point is on and where a click there scrolls to.

#include "platform/win/WinTypes.h"

namespace platform {

class ListScrollBar {
public:
    static constexpr int kWidth = 16;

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

    RECT bar_;
    int count_;
    int rows_;
    int top_;
};

}  // namespace platform
