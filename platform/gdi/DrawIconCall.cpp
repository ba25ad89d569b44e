// DrawIcon: an icon's picture drawn with its top left at (x, y) of the
// context, clipped like every primitive. Transparent pixels leave what is
// there; partly transparent ones are blended over it.

#include <cstdint>

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/win/WinApi.h"
#include "platform/resource/CursorTable.h"

namespace {

// Mixes each 8-bit channel by the alpha in argb's top byte; adding 127 before dividing by 255
// rounds to the nearest value. With alpha 128, 255 over 0 gives (32640 + 127) / 255 = 128.
platform::Pixel Blend(platform::Pixel under, std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0xFF) return argb & 0xFFFFFF;
    platform::Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t over = (argb >> shift) & 0xFF;
        std::uint32_t below = (under >> shift) & 0xFF;
        result |= ((over * alpha + below * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

void Draw(platform::DeviceContext& context, int x, int y, const platform::IconImage& image)
{
    platform::Surface* surface = context.DrawSurface();
    if (surface == nullptr) return;
    const platform::WidePoint origin = context.ToSurface(x, y);
    const platform::WideRect area { origin.x, origin.y, origin.x + image.width, origin.y + image.height };
    // Clipping the box once up front keeps the loops on pixels that may be drawn, so they need no
    // test of their own.
    const platform::Rect drawn = area.ClippedTo(context.SurfaceClip());
    for (int sy = drawn.top; sy < drawn.bottom; ++sy) {
        for (int sx = drawn.left; sx < drawn.right; ++sx) {
            // Subtracting the origin gives the picture's own pixel: with the origin at column -3,
            // surface column 0 reads image column 3.
            std::uint32_t argb = image.At(static_cast<int>(sx - origin.x), static_cast<int>(sy - origin.y));
            if ((argb >> 24) != 0) surface->Set(sx, sy, Blend(surface->At(sx, sy), argb));
        }
    }
    // Marks the whole clipped box, including pixels that full transparency left alone.
    surface->MarkChanged(drawn);
}

}  // namespace

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    if (platform::GdiLog::IsOn()) platform::LogLine("DrawIcon").Dc(dc).Number(x).Number(y);
    platform::DeviceContext* context = platform::Gdi().FindContext(dc);
    const platform::IconImage* image = platform::IconImageOf(icon);
    if (context == nullptr || image == nullptr) return FALSE;
    // At is asked for pixels all over the box, so argb must hold at least width * height of them;
    // the product is taken in size_t because it could overflow an int. An empty or short picture
    // draws nothing, yet the call still returns TRUE.
    if (image->width > 0 && image->height > 0 &&
        image->argb.size() >= static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
        Draw(*context, x, y, *image);
    }
    return TRUE;
}
