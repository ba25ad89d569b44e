#pragma once
// The GDI side that the window manager and the tests need beyond the system's
// calls: contexts made for a draw target, contexts detached when their window
// goes, and how many objects are alive.

#include "platform/gdi/DcTarget.h"

namespace platform {

HDC CreateDeviceContext(const DcTarget& target);  // freed by ReleaseDC or EndPaint
void FreeDeviceContext(HDC dc);
// A destroyed window's contexts stay valid handles but draw nothing.
void DetachDeviceContexts(HWND window);

struct GdiCounts {
    int pens = 0;            // created by CreatePen and not yet deleted
    int brushes = 0;         // created by CreateSolidBrush and not yet deleted
    int fonts = 0;
    int deviceContexts = 0;  // taken and not yet released
};
GdiCounts LiveGdiCounts();

// Frees everything (StopPlatform).
void ResetGdi();

}  // namespace platform
