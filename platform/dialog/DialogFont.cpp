/*
 * Picks a dialog's font from its template, falling back to the system font, and turns it into a
 * GDI handle.
 */
#include "platform/dialog/DialogFont.h"

#include "platform/gdi/GdiTable.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"

namespace platform {

const Font* DialogFontOf(const DialogTemplate& dialogTemplate)
{
    if ((dialogTemplate.style & DS_SETFONT) != 0 && dialogTemplate.font.has_value()) {
        const Font* font = Font::Find(dialogTemplate.font->faceName, dialogTemplate.font->pointSize);
        if (font != nullptr) return font;
    }
    return Font::System();
}

HFONT FontHandleOf(const Font* font)
{
    // A null font still yields a usable handle, the stock system font.
    return font != nullptr ? FontHandleFor(font) : GetStockObject(SYSTEM_FONT);
}

}  // namespace platform
