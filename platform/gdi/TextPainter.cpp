/*
 * Paints text on a context's surface and implements the two system calls that use it. TextOut
 * paints one line at a point, while DrawText parses prefixes, lays out the lines, and then either
 * writes the measured size into the rectangle or paints clipped to it. Both find the context and
 * its font first, and paint only when there is a surface, because TextPainter dereferences it
 * unchecked. Positions stay 64-bit context coordinates until OnSurface narrows them.
 */
#include "platform/gdi/TextPainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTable.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"

namespace platform {

namespace {

// Keeps text positions well inside int range.
constexpr std::int64_t farAway = std::int64_t { 1 } << 28;

}  // namespace

TextPainter::TextPainter(DeviceContext& context, const Font& font, const Rect& clip)
    : context_(context), font_(font), clip_(clip)
{
}

void TextPainter::DrawLine(std::int64_t x, std::int64_t y, std::string_view text, int width)
{
    int sx = 0;
    int sy = 0;
    if (!OnSurface(x, y, sx, sy)) return;
    Surface& surface = *context_.DrawSurface();
    // The width passed in sizes only this box, so it must be the measured width of the same text.
    if (context_.BackgroundMode() == OPAQUE)
        surface.Fill(Rect::FromSize(sx, sy, width, font_.Height()).Intersect(clip_),
                     PixelFromColorref(context_.BackgroundColour()));
    font_.Draw(surface, clip_, sx, sy, text, PixelFromColorref(context_.TextColour()));
}

void TextPainter::DrawLayout(const MnemonicText& text, const TextLayout& layout, const RECT& rect, UINT format)
{
    std::string_view visible = text.visible;
    std::int64_t top = FirstLineTop(rect, format);
    for (const TextLine& line : layout.Lines()) {
        std::int64_t left = LineLeft(rect, line.width, format);
        DrawLine(left, top, visible.substr(line.begin, line.end - line.begin), line.width);
        // Underlines follow DrawLine, whose opaque fill could otherwise cover them.
        for (std::size_t index : text.underlined) {
            // Marks index the whole visible text, so each line picks out its own; a marked blank
            // dropped at a break belongs to no line.
            if (index < line.begin || index >= line.end) continue;
            // Measures up to the mark and then through it: with 8-pixel glyphs, the third
            // character of a line spans 16 to 24.
            int from = font_.TextWidth(visible.substr(line.begin, index - line.begin));
            int to = font_.TextWidth(visible.substr(line.begin, index + 1 - line.begin));
            Underline(left, top, from, to);
        }
        top += font_.Height();
    }
}

void TextPainter::Underline(std::int64_t x, std::int64_t y, int from, int to)
{
    int sx = 0;
    int sy = 0;
    if (!OnSurface(x + from, y + font_.Ascent() + 1, sx, sy)) return;
    context_.DrawSurface()->Fill(Rect::FromSize(sx, sy, to - from, 1).Intersect(clip_),
                                 PixelFromColorref(context_.TextColour()));
}

std::int64_t TextPainter::LineLeft(const RECT& rect, int lineWidth, UINT format) const
{
    // DT_CENTER wins when DT_RIGHT is set too. A line wider than the rectangle overhangs on both
    // sides: width 140 in 0 to 100 starts at -20.
    if (format & DT_CENTER) return rect.left + (std::int64_t { rect.right } - rect.left - lineWidth) / 2;
    if (format & DT_RIGHT) return std::int64_t { rect.right } - lineWidth;
    return rect.left;
}

std::int64_t TextPainter::FirstLineTop(const RECT& rect, UINT format) const
{
    // Only one line's height is centred, hence the need for DT_SINGLELINE: 10 to 50 with height 16
    // gives 10 + 24 / 2 = 22.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
        return rect.top + (std::int64_t { rect.bottom } - rect.top - font_.Height()) / 2;
    return rect.top;
}

bool TextPainter::OnSurface(std::int64_t x, std::int64_t y, int& sx, int& sy) const
{
    WidePoint at = context_.ToSurface(x, y);
    // Must come before the casts, as the 64-bit point may not fit int.
    if (at.x < -farAway || at.x > farAway || at.y < -farAway || at.y > farAway) return false;
    sx = static_cast<int>(at.x);
    sy = static_cast<int>(at.y);
    return true;
}

}  // namespace platform

// TextOut and DrawText, with the context's selected font.

using platform::DeviceContext;
using platform::Font;
using platform::Gdi;
using platform::GdiLog;
using platform::LogLine;

namespace {

// nullptr when no font can be loaded at all.
const Font* SelectedFont(const DeviceContext& context)
{
    const Font* font = context.SelectedObject(platform::GdiObjectType::Font).font;
    return font ? font : Font::System();
}

std::string_view TextOf(const char* text, int length)
{
    if (text == nullptr) return {};
    // A negative length means that the text ends at its NUL; otherwise no terminator is needed.
    return { text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length) };
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length)
{
    // Here a negative length means no text, unlike in DrawText, where it asks for strlen.
    std::string_view shown = length > 0 ? TextOf(text, length) : std::string_view {};
    if (GdiLog::IsOn()) LogLine("TextOut").Dc(dc).Number(x).Number(y).Quoted(shown.data(), shown.size());
    DeviceContext* context = Gdi().FindContext(dc);
    const Font* font = context ? SelectedFont(*context) : nullptr;
    if (font == nullptr) return FALSE;
    // Without a surface the call still succeeds and draws nothing.
    if (context->DrawSurface() == nullptr) return TRUE;
    platform::TextPainter(*context, *font, context->SurfaceClip()).DrawLine(x, y, shown, font->TextWidth(shown));
    return TRUE;
}

// Returns the height of the lines (0 for no text). The text is clipped to the
// rectangle. With DT_CALCRECT nothing is drawn: the rectangle's right and
// bottom move to hold the widest line and all the lines.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format)
{
    std::string_view given = TextOf(text, length);
    if (GdiLog::IsOn())
        LogLine("DrawText").Dc(dc).Quoted(given.data(), given.size()).RectLTRB(rect).DrawTextFormat(format);
    DeviceContext* context = Gdi().FindContext(dc);
    const Font* font = context ? SelectedFont(*context) : nullptr;
    if (font == nullptr || rect == nullptr) return 0;

    platform::MnemonicText parsed = platform::MnemonicText::Parse(given, (format & DT_NOPREFIX) == 0);
    // A reversed rectangle counts as width 0: left 30 and right 10 give -20, clamped to 0.
    // Subtracting in 64 bits keeps extreme edges from overflowing.
    std::int64_t width = std::clamp<std::int64_t>(std::int64_t { rect->right } - rect->left, 0, INT32_MAX);
    platform::TextLayout layout(*font, parsed.visible, format, static_cast<int>(width));
    if (format & DT_CALCRECT) {
        // The old width has already decided the wrapping; left and top stay. With left 10 and a
        // widest line of 75, right becomes 85.
        rect->right = static_cast<LONG>(std::int64_t { rect->left } + layout.WidestLine());
        rect->bottom = static_cast<LONG>(std::int64_t { rect->top } + layout.Height());
        return layout.Height();
    }
    if (context->DrawSurface() != nullptr) {
        // The glyphs must stay inside both the rectangle and the context's own clip, so the
        // painter gets their intersection.
        platform::Rect clip = context->ToSurface(*rect).ClippedTo(context->SurfaceClip());
        platform::TextPainter(*context, *font, clip).DrawLayout(parsed, layout, *rect, format);
    }
    // The height is returned even when there was no surface to draw on.
    return layout.Height();
}
