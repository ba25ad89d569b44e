/*
 * Maps fonts to handles and back, looking for a handle a font already has before making a new one,
 * so that repeated requests do not add entries to the GDI table.
 */
#include "platform/gdi/FontHandles.h"

#include "platform/gdi/GdiTables.h"
#include "platform/gdi/StockObjects.h"

namespace platform {

HFONT FontHandleFor(const Font* font)
{
    if (font == nullptr) return nullptr;
    if (font == Font::System()) return StockObjects::Handle(SYSTEM_FONT);
    if (HFONT known = Gdi().FindFont(font)) return known;
    return Gdi().Make(GdiObject::FontOf(font));
}

const Font* FontFromHandle(HFONT font)
{
    const GdiObject* object = Gdi().Resolve(font);
    if (object == nullptr || object->type != GdiObjectType::Font) return nullptr;
    // A font object without a Font pointer stands for the system font.
    return object->font ? object->font : Font::System();
}

}  // namespace platform
