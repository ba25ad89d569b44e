#include "platform/sdl/DisplayLayout.h"

namespace platform {
namespace {

// Square pixels: the system's value for a display of the usual density.
constexpr int kSquareAspect = 36;

}  // namespace

DisplayInfo DisplayFromBounds(std::span<const Rect> displays)
{
    DisplayInfo info;
    info.aspectX = kSquareAspect;
    info.aspectY = kSquareAspect;
    if (displays.empty()) return info;
    info.width = displays.front().Width();
    info.height = displays.front().Height();
    for (const Rect& display : displays) info.desktop = info.desktop.Union(display);
    return info;
}

}  // namespace platform
