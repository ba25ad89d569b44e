#pragma once
// The names the GDI log prints for the constants of drawing calls.
// Each gives an empty view for a value it has no name for.

#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

class GdiNames {
public:
    static std::string_view PenStyle(int style);
    static std::string_view DeviceCap(int index);
    static std::string_view BackgroundMode(int mode);
    // One DrawText format bit (DT_LEFT is 0 and has no bit).
    static std::string_view DrawTextBit(UINT bit);
};

}  // namespace platform
