#pragma once
// Drawing for the standard controls through the system's calls: fills, lines
// and 3-D edges in the stock grey shades, small pixel pictures (check marks,
// radio circles, arrows) drawn row span by row span, and text; the colours
// of the controls' classic look (a grey face, white fields, black text,
// greyed text for disabled controls, the shades of the raised and sunken 3-D
// edges); and the selection of a control's font while it paints.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/win/WinTypes.h"

namespace platform {

constexpr COLORREF controlText = RGB(0, 0, 0);
constexpr COLORREF controlGrayText = RGB(128, 128, 128);
constexpr COLORREF selectionBackground = RGB(0, 0, 128);
constexpr COLORREF selectionText = RGB(255, 255, 255);

// The shades the painter draws with; each is a stock brush.
enum class Shade { White, Face, Shadow, Black };

// Selects a control's font into a device context for as long as it lives and
// puts the previous font back; a null font leaves the context's font (the
// system font) as it is.
class FontSelection {
public:
    FontSelection(HDC dc, HFONT font);
    ~FontSelection();
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

class ControlPainter {
public:
    explicit ControlPainter(HDC dc) : dc_(dc) {}

    void Fill(const RECT& area, Shade shade) const;
    void FillColour(const RECT& area, COLORREF colour) const;
    void Frame(const RECT& area, Shade shade) const;
    // Lines of one pixel: [left, right) on row y, [top, bottom) in column x.
    void HorizontalLine(int left, int right, int y, Shade shade) const;
    void VerticalLine(int x, int top, int bottom, Shade shade) const;
    // One-pixel edges on the inside of area: topLeft on its top and left
    // sides, bottomRight on its bottom and right sides.
    void Edge(const RECT& area, Shade topLeft, Shade bottomRight) const;

    // A picture of text rows, one character per pixel, with its top-left at
    // (x, y); a character the palette does not name leaves its pixel alone.
    using Palette = std::initializer_list<std::pair<char, Shade>>;
    void Picture(int x, int y, std::initializer_list<std::string_view> rows, Palette palette) const;

    // Text with a transparent background; format as DrawText takes it.
    void Text(std::string_view text, RECT area, UINT format, COLORREF colour) const;
    void TextAt(int x, int y, std::string_view text, COLORREF colour) const;
    void FocusRect(const RECT& area) const;

private:
    HDC dc_;
};

}  // namespace platform
