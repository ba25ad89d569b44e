#pragma once
// The colours of the standard controls' classic look: a grey face, white
// fields, black text, greyed text for disabled controls, and the two shades
// of the raised and sunken 3-D edges.

#include "platform/win/WinTypes.h"

namespace platform {

constexpr COLORREF kControlFace = RGB(192, 192, 192);
constexpr COLORREF kControlShadow = RGB(128, 128, 128);
constexpr COLORREF kControlHighlight = RGB(255, 255, 255);
constexpr COLORREF kControlText = RGB(0, 0, 0);
constexpr COLORREF kControlGrayText = RGB(128, 128, 128);
constexpr COLORREF kFieldBackground = RGB(255, 255, 255);
constexpr COLORREF kSelectionBackground = RGB(0, 0, 128);
constexpr COLORREF kSelectionText = RGB(255, 255, 255);

// The shades the painter draws with; each is a stock brush.
enum class Shade { White, Face, Shadow, DarkShadow, Black };

}  // namespace platform
