#pragma once
// Window frames and captions: their sizes, where their parts lie, and how
// they are painted. A window's rectangle holds its frame; the client area
// lies inside it.
//   WS_BORDER (without WS_DLGFRAME)               1-pixel border
//   WS_DLGFRAME, WS_THICKFRAME, DS_MODALFRAME,
//   WS_EX_DLGMODALFRAME                           4-pixel frame
//   WS_CAPTION (WS_BORDER | WS_DLGFRAME)          18-pixel caption inside the frame
// DS_MODALFRAME counts for top-level windows only: in a child's style that
// bit belongs to its class (ES_AUTOHSCROLL, SS_NOPREFIX).
// The frames are painted in a plain classic look: a black 1-pixel border; a
// grey dialog frame with a dark outer edge; a dark blue caption with the title
// centred in white and a grey close box at its right.

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/win/WinTypes.h"

namespace platform {

constexpr int borderWidth = 1;
constexpr int dialogFrameWidth = 4;
constexpr int captionHeight = 18;
constexpr int closeBoxSize = 14;   // the square close box at the caption's right
constexpr int closeBoxMargin = 2;  // between the close box and the caption's edges

struct FrameMetrics {
    int frame = 0;    // width of the frame on every side
    int caption = 0;  // height of the caption below the top frame
    bool closeBox = false;

    static FrameMetrics For(DWORD style, DWORD exStyle, bool child);

    // The parts of a window of the given size, in window coordinates.
    Rect Client(int width, int height) const;
    Rect Caption(int width) const;   // empty without a caption
    Rect CloseBox(int width) const;  // empty without a close box
    // The window rectangle that gives a client rectangle (AdjustWindowRectEx).
    Rect WindowFor(const Rect& client) const;
};

constexpr Pixel frameGrey = 0xC0C0C0;
constexpr Pixel frameShadow = 0x808080;
constexpr Pixel frameEdge = 0x000000;
constexpr Pixel captionBlue = 0x000080;
constexpr Pixel captionText = 0xFFFFFF;

struct WindowRecord;

// `origin`: the window's top-left on the surface; only pixels inside `clip`
// (surface coordinates) change.
void PaintFrame(const WindowRecord& record, Surface& surface, Point origin, const Rect& clip);

}  // namespace platform
