#pragma once
// A pen, a brush or a font as the GDI tables hold it. Objects never change
// after they are made; a device context copies what it draws with when the
// object is selected into it.

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace platform {

class Font;

enum class GdiObjectType : std::uint8_t { Pen, Brush, Font };

struct GdiObject {
    GdiObjectType type = GdiObjectType::Pen;
    COLORREF colour = 0;          // pens and brushes
    int penStyle = 0;             // PS_SOLID, PS_DASH, PS_DOT, PS_NULL
    int penWidth = 1;
    bool hollow = false;          // draws nothing: PS_NULL pens, NULL_PEN, NULL_BRUSH
    const Font* font = nullptr;   // fonts; nullptr for the stock system font
    int selections = 0;           // live device contexts that hold it selected

    static GdiObject Pen(int style, int width, COLORREF colour)
    {
        return { GdiObjectType::Pen, colour & 0xFFFFFF, style, width, style == PS_NULL, nullptr, 0 };
    }
    static GdiObject Brush(COLORREF colour) { return { GdiObjectType::Brush, colour & 0xFFFFFF, 0, 0, false, nullptr, 0 }; }
    static GdiObject HollowBrush() { return { GdiObjectType::Brush, 0, 0, 0, true, nullptr, 0 }; }
    static GdiObject FontOf(const Font* font) { return { GdiObjectType::Font, 0, 0, 0, false, font, 0 }; }
};

}  // namespace platform
