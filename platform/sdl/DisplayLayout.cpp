#include "platform/sdl/DisplayLayout.h"

#include <vector>

namespace platform {
namespace {

// Square pixels: the system's value for a display of the usual density.
constexpr int squareAspect = 36;

}  // namespace

DisplayLayout LayoutFromBounds(std::span<const Rect> displays, int scale)
{
    DisplayLayout layout;
    layout.scale = scale;
    layout.display.aspectX = squareAspect;
    layout.display.aspectY = squareAspect;
    if (displays.empty()) return layout;
    // Each display's platform pixels, before the origin is set: the SDL
    // pixels that whole ones cover.
    std::vector<Rect> scaled;
    for (const Rect& r : displays) {
        Point topLeft = layout.FromSdl({ r.left, r.top });
        scaled.push_back(Rect::FromSize(topLeft.x, topLeft.y, r.Width() / scale, r.Height() / scale));
    }
    const Rect primary = scaled.front();
    layout.origin = { primary.left, primary.top };
    layout.display.width = primary.Width();
    layout.display.height = primary.Height();
    for (const Rect& display : scaled) layout.cover = layout.cover.Union(display.Offset(-primary.left, -primary.top));
    layout.display.desktop = layout.cover;
    return layout;
}

}  // namespace platform
