#pragma once
// The pens, brushes and fonts made during a run, one slot table each, so each
// kind counts its own serial numbers (pen#1, pen#2, brush#1, ...).

#include <cstdint>

#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SlotTable.h"

namespace platform {

class GdiObjectTable {
public:
    // nullptr when the table of that kind is full.
    HGDIOBJ Add(const GdiObject& object);
    // Any object a handle names, stock objects included; nullptr when the
    // handle is stale or names nothing.
    const GdiObject* Resolve(HGDIOBJ handle);
    // Only objects that were made (not stock ones), for their bookkeeping.
    GdiObject* FindMade(HGDIOBJ handle);
    bool Remove(HGDIOBJ handle);

    // The live font that was made for font, or nullptr.
    HGDIOBJ FindFont(const Font* font);

    int Count(GdiObjectType type) const;
    // Forgets every object; handles of the old epoch are refused from then on.
    void Clear(std::uint32_t epoch);

private:
    SlotTable<GdiObject>* TableFor(GdiKind kind);
    const SlotTable<GdiObject>& TableFor(GdiObjectType type) const;
    HGDIOBJ HandleOf(GdiKind kind, SlotTable<GdiObject>::Id id) const;

    SlotTable<GdiObject> pens_;
    SlotTable<GdiObject> brushes_;
    SlotTable<GdiObject> fonts_;
    std::uint32_t epoch_ = 0;
};

}  // namespace platform
