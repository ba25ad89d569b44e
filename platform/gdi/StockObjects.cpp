/*
 * Keeps the stock objects in a constant table indexed by their number. At, Handle and Name all go
 * through EntryAt, so they agree on which numbers exist.
 */
#include "platform/gdi/StockObjects.h"

#include <array>

#include "platform/gdi/GdiHandle.h"

namespace platform {

namespace {

struct StockEntry {
    std::string_view name;
    GdiObject object;
};

constexpr COLORREF Grey(int level) { return RGB(level, level, level); }

// Indexed by the stock object number; entries without a name are holes.
const std::array<StockEntry, SYSTEM_FONT + 1> stockEntries = { {
    { "WHITE_BRUSH", GdiObject::Brush(Grey(255)) },
    { "LTGRAY_BRUSH", GdiObject::Brush(Grey(192)) },
    { "GRAY_BRUSH", GdiObject::Brush(Grey(128)) },
    { "DKGRAY_BRUSH", GdiObject::Brush(Grey(64)) },
    { "BLACK_BRUSH", GdiObject::Brush(Grey(0)) },
    { "NULL_BRUSH", GdiObject::HollowBrush() },
    { "WHITE_PEN", GdiObject::Pen(PS_SOLID, 1, Grey(255)) },
    { "BLACK_PEN", GdiObject::Pen(PS_SOLID, 1, Grey(0)) },
    { "NULL_PEN", GdiObject::Pen(PS_NULL, 1, Grey(0)) },
    {}, {}, {}, {},
    { "SYSTEM_FONT", GdiObject::FontOf(nullptr) },
} };

// Numbers 9 to 12 lie within the array but are holes, so the range test alone is not enough; the
// empty name rejects them.
const StockEntry* EntryAt(int index)
{
    if (index < 0 || index >= static_cast<int>(stockEntries.size())) return nullptr;
    const StockEntry& entry = stockEntries[static_cast<std::size_t>(index)];
    return entry.name.empty() ? nullptr : &entry;
}

}  // namespace

const GdiObject* StockObjects::At(int index)
{
    const StockEntry* entry = EntryAt(index);
    return entry ? &entry->object : nullptr;
}

HGDIOBJ StockObjects::Handle(int index)
{
    if (EntryAt(index) == nullptr) return nullptr;
    // The handle carries the index itself in its slot and nothing is added to a table, so asking
    // twice for one index gives equal handles and there is nothing to release.
    GdiHandle handle;
    handle.kind = GdiKind::Stock;
    handle.slot = static_cast<std::uint32_t>(index);
    return handle.ToObject();
}

std::string_view StockObjects::Name(int index)
{
    const StockEntry* entry = EntryAt(index);
    return entry ? entry->name : std::string_view {};
}

}  // namespace platform
