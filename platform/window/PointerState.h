#pragma once
// The pointer as the program sees it: the ShowCursor display count (shown
// while it is 0 or more), the cursor set, and the position that the pointer
// events taken so far left it at. The pointer calls (ShowCursor, LoadCursor,
// SetCursor, GetCursorPos, LoadIcon) are in PointerState.cpp.

#include "platform/gfx/Rect.h"
#include "platform/win/WinTypes.h"

namespace platform {

class PointerState {
public:
    // Raises or lowers the count; returns the new count.
    int ChangeCount(bool show) { return show ? ++count_ : --count_; }
    bool Visible() const { return count_ >= 0; }

    HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

    Point Position() const { return position_; }
    void SetPosition(Point position) { position_ = position; }

    void Reset(Point position, HCURSOR cursor)
    {
        count_ = 0;
        cursor_ = cursor;
        position_ = position;
    }

private:
    int count_ = 0;
    HCURSOR cursor_ = nullptr;
    Point position_;
};

}  // namespace platform
