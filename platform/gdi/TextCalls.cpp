// TextOut and DrawText, with the context's selected font.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/gdi/TextPainter.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"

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
    return { text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length) };
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length)
{
    std::string_view shown = length > 0 ? TextOf(text, length) : std::string_view {};
    if (GdiLog::IsOn()) LogLine("TextOut").Dc(dc).Number(x).Number(y).Quoted(shown.data(), shown.size());
    DeviceContext* context = Gdi().FindContext(dc);
    const Font* font = context ? SelectedFont(*context) : nullptr;
    if (font == nullptr) return FALSE;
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
    if (GdiLog::IsOn()) LogLine("DrawText").Dc(dc).Quoted(given.data(), given.size()).RectLTRB(rect).DrawTextFormat(format);
    DeviceContext* context = Gdi().FindContext(dc);
    const Font* font = context ? SelectedFont(*context) : nullptr;
    if (font == nullptr || rect == nullptr) return 0;

    platform::MnemonicText parsed = platform::MnemonicText::Parse(given, (format & DT_NOPREFIX) == 0);
    std::int64_t width = std::clamp<std::int64_t>(std::int64_t { rect->right } - rect->left, 0, INT32_MAX);
    platform::TextLayout layout(*font, parsed.visible, format, static_cast<int>(width));
    if (format & DT_CALCRECT) {
        rect->right = static_cast<LONG>(std::int64_t { rect->left } + layout.WidestLine());
        rect->bottom = static_cast<LONG>(std::int64_t { rect->top } + layout.Height());
        return layout.Height();
    }
    if (context->DrawSurface() != nullptr) {
        platform::Rect clip = context->ToSurface(*rect).ClippedTo(context->SurfaceClip());
        platform::TextPainter(*context, *font, clip).DrawLayout(parsed, layout, *rect, format);
    }
    return layout.Height();
}
