#include "platform/sdl/DisplayLayout.h"

namespace platform {
namespace {

// Square pixels: the system's value for a display of the usual density.
constexpr int kSquareAspect = 36;

}  // namespace

DisplayLayout LayoutFromBounds(std::span<const Rect> displays)
{
    DisplayLayout layout;
    layout.display.aspectX = kSquareAspect;
    layout.display.aspectY = kSquareAspect;
    if (displays.empty()) return layout;
    const Rect& primary = displays.front();
    layout.origin = { primary.left, primary.top };
    layout.display.width = primary.Width();
    layout.display.height = primary.Height();
    for (const Rect& display : displays) layout.cover = layout.cover.Union(display.Offset(-primary.left, -primary.top));
    layout.display.desktop = layout.cover;
    return layout;
}

}  // namespace platform
