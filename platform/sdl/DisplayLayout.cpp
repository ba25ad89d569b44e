#include "platform/sdl/DisplayLayout.h"

namespace platform {
namespace {

// Square pixels: the system's value for a display of the usual density.
constexpr int kSquareAspect = 36;

}  // namespace

DisplayLayout LayoutFromBounds(std::span<const Rect> displays, int scale)
{
    DisplayLayout layout;
    layout.scale = scale;
    layout.display.aspectX = kSquareAspect;
    layout.display.aspectY = kSquareAspect;
    if (displays.empty()) return layout;
    // Each display's platform pixels: the SDL pixels that whole ones cover.
    auto scaled = [&layout](const Rect& r) {
        Point topLeft = layout.FromSdl({ r.left, r.top });
        return Rect::FromSize(topLeft.x, topLeft.y, r.Width() / layout.scale, r.Height() / layout.scale);
    };
    const Rect primary = scaled(displays.front());
    layout.origin = { primary.left, primary.top };
    layout.display.width = primary.Width();
    layout.display.height = primary.Height();
    for (const Rect& display : displays) {
        layout.cover = layout.cover.Union(scaled(display).Offset(-primary.left, -primary.top));
    }
    layout.display.desktop = { 0, 0, layout.cover.right, layout.cover.bottom };
    return layout;
}

}  // namespace platform
