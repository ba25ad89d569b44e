#pragma once
// The sizes of window frames and captions, and where their parts lie. A
// window's rectangle holds its frame; the client area lies inside it.
//   WS_BORDER (without WS_DLGFRAME)               1-pixel border
//   WS_DLGFRAME, WS_THICKFRAME, DS_MODALFRAME,
//   WS_EX_DLGMODALFRAME                           4-pixel frame
//   WS_CAPTION (WS_BORDER | WS_DLGFRAME)          18-pixel caption inside the frame
// DS_MODALFRAME counts for top-level windows only: in a child's style that
// bit belongs to its class (ES_AUTOHSCROLL, SS_NOPREFIX).

#include "platform/gfx/Rect.h"
#include "platform/win/WinTypes.h"

namespace platform {

constexpr int kBorderWidth = 1;
constexpr int kDialogFrameWidth = 4;
constexpr int kCaptionHeight = 18;
constexpr int kCloseBoxSize = 14;    // the square close box at the caption's right
constexpr int kCloseBoxMargin = 2;   // between the close box and the caption's edges

struct FrameMetrics {
    int frame = 0;      // width of the frame on every side
    int caption = 0;    // height of the caption below the top frame
    bool closeBox = false;

    static FrameMetrics For(DWORD style, DWORD exStyle, bool child);

    // The parts of a window of the given size, in window coordinates.
    Rect Client(int width, int height) const;
    Rect Caption(int width) const;    // empty without a caption
    Rect CloseBox(int width) const;   // empty without a close box
    // The window rectangle that gives a client rectangle (AdjustWindowRectEx).
    Rect WindowFor(const Rect& client) const;
};

}  // namespace platform
