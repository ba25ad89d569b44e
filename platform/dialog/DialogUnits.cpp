/*
 * Measures a font for dialog units, keeping both bases at least one pixel.
 */
#include "platform/dialog/DialogUnits.h"

#include <algorithm>

#include "platform/text/Font.h"

namespace platform {

DialogUnits DialogUnits::Of(const Font& font)
{
    return { std::max(1, font.AverageCharWidth()), std::max(1, font.Height()) };
}

}  // namespace platform
