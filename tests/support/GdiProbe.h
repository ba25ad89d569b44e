#pragma once
// What tests read of GDI and no program does: how many objects are alive
// (leak checks) and the colour of a device context's pixel.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTable.h"
#include "platform/win/WinTypes.h"

namespace platform {

struct GdiCounts {
    int pens = 0;            // created by CreatePen and not yet deleted
    int brushes = 0;         // created by CreateSolidBrush and not yet deleted
    int fonts = 0;           // given a handle and not yet deleted
    int deviceContexts = 0;  // taken and not yet released
};

inline GdiCounts LiveGdiCounts()
{
    const GdiTable& table = Gdi();
    return { table.LiveCount(GdiKind::Pen), table.LiveCount(GdiKind::Brush), table.LiveCount(GdiKind::Font),
             table.LiveCount(GdiKind::DeviceContext) };
}

}  // namespace platform

// The colour at (x, y) of a context, or CLR_INVALID when the pixel lies
// outside its clip or the context is unknown or draws nothing. Not logged.
inline COLORREF GetPixel(HDC dc, int x, int y)
{
    platform::DeviceContext* context = platform::Gdi().FindContext(dc);
    platform::Surface* surface = context ? context->DrawSurface() : nullptr;
    if (surface == nullptr) return CLR_INVALID;
    const platform::WidePoint p = context->ToSurface(x, y);
    const platform::Rect clip = context->SurfaceClip();
    if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom) return CLR_INVALID;
    return platform::ColorrefFromPixel(surface->At(static_cast<int>(p.x), static_cast<int>(p.y)));
}
