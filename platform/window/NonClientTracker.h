#pragma once
// A left-button press on a window's caption or close box that the window
// manager follows itself until the button comes up: a caption press drags
// the window, a close-box press closes it when released over the box.

#include "platform/gfx/Rect.h"
#include "platform/win/WinTypes.h"

namespace platform {

class NonClientTracker {
public:
    enum class Mode { None, Dragging, ClosePressed };

    void BeginDrag(HWND window, Point grabOffset)
    {
        mode_ = Mode::Dragging;
        window_ = window;
        grabOffset_ = grabOffset;
    }
    void BeginClosePress(HWND window)
    {
        mode_ = Mode::ClosePressed;
        window_ = window;
    }
    void End()
    {
        mode_ = Mode::None;
        window_ = nullptr;
    }

    Mode Tracking() const { return mode_; }
    HWND Window() const { return window_; }
    // Where the pointer grabbed the window, from its top-left corner.
    Point GrabOffset() const { return grabOffset_; }

private:
    Mode mode_ = Mode::None;
    HWND window_ = nullptr;
    Point grabOffset_;
};

}  // namespace platform
