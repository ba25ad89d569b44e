/*
 * Keeps made pens, brushes and fonts in one slot table per type and hands out handles that pack
 * kind, slot, epoch and serial. A lookup unpacks the handle, lets the kind choose the table,
 * refuses a foreign epoch and then needs slot and serial to match. Stock handles take a separate
 * path to StockObjects and are not looked up in the tables.
 */
#include "platform/gdi/GdiObjectTable.h"

#include "platform/gdi/StockObjects.h"

namespace platform {

namespace {

GdiKind KindOf(GdiObjectType type)
{
    switch (type) {
    case GdiObjectType::Pen: return GdiKind::Pen;
    case GdiObjectType::Brush: return GdiKind::Brush;
    case GdiObjectType::Font: return GdiKind::Font;
    }
    return GdiKind::None;
}

}  // namespace

HGDIOBJ GdiObjectTable::Add(const GdiObject& object)
{
    GdiKind kind = KindOf(object.type);
    // KindOf gives Pen, Brush or Font for the three object types, so TableFor is not null here.
    std::optional<SlotTable<GdiObject>::Id> id = TableFor(kind)->Add(object);
    return id ? HandleOf(kind, *id) : nullptr;
}

const GdiObject* GdiObjectTable::Resolve(HGDIOBJ handle)
{
    GdiHandle code = GdiHandle::Of(handle);
    // Stock handles carry epoch 0 whatever epoch_ is, so they must be handled before FindMade
    // compares epochs.
    if (code.kind == GdiKind::Stock)
        return code.serial == 0 && code.epoch == 0 ? StockObjects::At(static_cast<int>(code.slot)) : nullptr;
    return FindMade(handle);
}

GdiObject* GdiObjectTable::FindMade(HGDIOBJ handle)
{
    GdiHandle code = GdiHandle::Of(handle);
    SlotTable<GdiObject>* table = TableFor(code.kind);
    if (table == nullptr || code.epoch != epoch_) return nullptr;
    return table->Find(code.slot, code.serial);
}

bool GdiObjectTable::Remove(HGDIOBJ handle)
{
    GdiHandle code = GdiHandle::Of(handle);
    SlotTable<GdiObject>* table = TableFor(code.kind);
    if (table == nullptr || code.epoch != epoch_) return false;
    return table->Remove(code.slot, code.serial);
}

HGDIOBJ GdiObjectTable::FindFont(const Font* font)
{
    HGDIOBJ found = nullptr;
    fonts_.ForEachLive([&](SlotTable<GdiObject>::Id id, const GdiObject& object) {
        // The walk has no early exit, so the null test keeps the first match.
        if (found == nullptr && object.font == font) found = HandleOf(GdiKind::Font, id);
    });
    return found;
}

int GdiObjectTable::Count(GdiObjectType type) const
{
    return TableFor(type).LiveCount();
}

void GdiObjectTable::Clear(std::uint32_t epoch)
{
    pens_.Clear();
    brushes_.Clear();
    fonts_.Clear();
    // Handles store only 8 epoch bits: an unmasked 256 would come back from Unpack as 0, never
    // equal epoch_, and every new handle would be refused.
    epoch_ = epoch & GdiHandle::epochMask;
}

SlotTable<GdiObject>* GdiObjectTable::TableFor(GdiKind kind)
{
    switch (kind) {
    case GdiKind::Pen: return &pens_;
    case GdiKind::Brush: return &brushes_;
    case GdiKind::Font: return &fonts_;
    default: return nullptr;
    }
}

const SlotTable<GdiObject>& GdiObjectTable::TableFor(GdiObjectType type) const
{
    switch (type) {
    case GdiObjectType::Brush: return brushes_;
    case GdiObjectType::Font: return fonts_;
    case GdiObjectType::Pen: break;
    }
    return pens_;
}

HGDIOBJ GdiObjectTable::HandleOf(GdiKind kind, SlotTable<GdiObject>::Id id) const
{
    GdiHandle code;
    code.kind = kind;
    code.slot = id.slot;
    code.epoch = epoch_;
    code.serial = id.serial;
    return code.ToObject();
}

}  // namespace platform
