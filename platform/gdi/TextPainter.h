#pragma once
// Puts text on a device context's surface with the context's text colour and
// background mode: OPAQUE fills each line's box with the background colour
// before the glyphs. A mnemonic's underline is one pixel high, one pixel below
// the baseline, as wide as the glyph's advance. The system's text calls
// (TextOut, DrawText) live beside it.

#include <cstdint>
#include <string_view>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/TextLayout.h"

namespace platform {

class Font;

class TextPainter {
public:
    // clip in surface coordinates; the context must have a surface.
    TextPainter(DeviceContext& context, const Font& font, const Rect& clip);

    // One line with its line box's top-left at (x, y), context coordinates.
    void DrawLine(std::int64_t x, std::int64_t y, std::string_view text, int width);
    // Every line of layout placed in rect as format says (DT_CENTER,
    // DT_RIGHT; DT_VCENTER with DT_SINGLELINE), underlines included.
    void DrawLayout(const MnemonicText& text, const TextLayout& layout, const RECT& rect, UINT format);

private:
    void Underline(std::int64_t x, std::int64_t y, int from, int to);
    std::int64_t LineLeft(const RECT& rect, int lineWidth, UINT format) const;
    std::int64_t FirstLineTop(const RECT& rect, UINT format) const;
    // A surface point for a context point, or false when it lies so far off
    // that nothing there can reach the surface.
    bool OnSurface(std::int64_t x, std::int64_t y, int& sx, int& sy) const;

    DeviceContext& context_;
    const Font& font_;
    Rect clip_;
};

}  // namespace platform
