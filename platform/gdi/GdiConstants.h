#pragma once
// Constants of the drawing calls that the interface's own headers leave out.

#include "platform/win/WinTypes.h"

// What SetPixel, GetPixel, SetTextColor and SetBkColor give when they fail.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
