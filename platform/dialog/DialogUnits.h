#pragma once
// Dialog units: a quarter of the font's average character width across and
// an eighth of its height down, so a template scales with its font.

#include "platform/gfx/Rect.h"

namespace platform {

class Font;

struct DialogUnits {
    int baseX = 8;   // average character width in pixels
    int baseY = 16;  // character height in pixels

    static DialogUnits Of(const Font& font);

    int ToPixelsX(int units) const { return units * baseX / 4; }
    int ToPixelsY(int units) const { return units * baseY / 8; }
    Rect ToPixels(int x, int y, int cx, int cy) const
    {
        return Rect::FromSize(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
    }
};

}  // namespace platform
