/*
 * Owns the pens, brushes, fonts and device contexts of a run and answers the system's object calls
 * from them. A handle's kind picks a slot table, and the handle counts only if its epoch is
 * current and its slot and serial match a live record. Select raises an object's selection count
 * and lowers that of the one it displaces, FreeContext lowers the counts of what the context still
 * holds, and Delete refuses while a count is above zero. Reset empties the tables and moves to the
 * next epoch.
 */
#include "platform/gdi/GdiTable.h"

#include <array>

#include "platform/gdi/GdiLog.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"

namespace platform {

namespace {

struct StockEntry {
    std::string_view name;
    GdiObject object;
};

constexpr COLORREF Grey(int level)
{
    return RGB(level, level, level);
}

// Indexed by the stock object number; entries without a name are holes.
constexpr std::array<StockEntry, SYSTEM_FONT + 1> stockEntries = { {
    { "WHITE_BRUSH", GdiObject::Brush(Grey(255)) },
    { "LTGRAY_BRUSH", GdiObject::Brush(Grey(192)) },
    { "GRAY_BRUSH", GdiObject::Brush(Grey(128)) },
    { "DKGRAY_BRUSH", GdiObject::Brush(Grey(64)) },
    { "BLACK_BRUSH", GdiObject::Brush(Grey(0)) },
    { "NULL_BRUSH", GdiObject::HollowBrush() },
    { "WHITE_PEN", GdiObject::Pen(PS_SOLID, 1, Grey(255)) },
    { "BLACK_PEN", GdiObject::Pen(PS_SOLID, 1, Grey(0)) },
    { "NULL_PEN", GdiObject::Pen(PS_NULL, 1, Grey(0)) },
    {},
    {},
    {},
    {},
    { "SYSTEM_FONT", GdiObject::FontOf(nullptr) },
} };

// Indexes 9 to 12 are holes and give nullptr, like an index out of range; 7 gives BLACK_PEN and 13
// SYSTEM_FONT.
const StockEntry* StockEntryAt(int index)
{
    if (index < 0 || index >= static_cast<int>(stockEntries.size())) return nullptr;
    const StockEntry& entry = stockEntries[static_cast<std::size_t>(index)];
    return entry.name.empty() ? nullptr : &entry;
}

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

HDC GdiTable::CreateContext(const DcTarget& target)
{
    std::optional<Slots<DeviceContext>::Id> id = contexts_.Add(DeviceContext(target));
    return id ? HandleOf(GdiKind::DeviceContext, id->slot, id->serial).ToDc() : nullptr;
}

bool GdiTable::FreeContext(HDC dc)
{
    DeviceContext* context = FindContext(dc);
    if (context == nullptr) return false;
    // Let go before Remove, which resets the record: afterwards the selected handles would be lost
    // and their counts could not fall back to zero.
    LetGo(context->Selected(GdiObjectType::Pen));
    LetGo(context->Selected(GdiObjectType::Brush));
    LetGo(context->Selected(GdiObjectType::Font));
    GdiHandle code = GdiHandle::Of(dc);
    return contexts_.Remove(code.slot, code.serial);
}

void GdiTable::DetachContexts(HWND window)
{
    if (window == nullptr) return;
    contexts_.ForEachLive([&](Slots<DeviceContext>::Id, DeviceContext& context) {
        if (context.Window() == window) context.Detach();
    });
}

DeviceContext* GdiTable::FindContext(HDC dc)
{
    GdiHandle code = GdiHandle::Of(dc);
    // The kind must be tested too: the first pen and the first context both sit in slot 0 with
    // serial 1, and only the kind tells their handles apart.
    if (code.kind != GdiKind::DeviceContext || code.epoch != epoch_) return nullptr;
    return contexts_.Find(code.slot, code.serial);
}

HGDIOBJ GdiTable::Make(const GdiObject& object)
{
    GdiKind kind = KindOf(object.type);
    std::optional<Slots<GdiObject>::Id> id = ObjectsOf(kind)->Add(object);
    return id ? HandleOf(kind, id->slot, id->serial).ToObject() : nullptr;
}

const GdiObject* GdiTable::Resolve(HGDIOBJ object)
{
    GdiHandle code = GdiHandle::Of(object);
    if (code.kind == GdiKind::Stock)
        return code.serial == 0 && code.epoch == 0 ? Stock(static_cast<int>(code.slot)) : nullptr;
    return FindMade(object);
}

HGDIOBJ GdiTable::Select(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = FindContext(dc);
    const GdiObject* selected = Resolve(object);
    if (context == nullptr || selected == nullptr) return nullptr;
    // Both handles have been found by now, so a failed call leaves the counts untouched. Stock
    // objects are not counted, since FindMade gives nullptr for them. Selecting the same pen again
    // takes its count from 1 to 2 and back to 1.
    if (GdiObject* made = FindMade(object)) ++made->selections;
    HGDIOBJ previous = context->Select(object, *selected);
    LetGo(previous);
    return previous;
}

bool GdiTable::Delete(HGDIOBJ object)
{
    GdiHandle code = GdiHandle::Of(object);
    if (code.kind == GdiKind::Stock) return Resolve(object) != nullptr;
    GdiObject* made = FindMade(object);
    // A pen selected into two contexts has a count of 2 and can go only after both have let go of
    // it.
    if (made == nullptr || made->selections > 0) return false;
    return ObjectsOf(code.kind)->Remove(code.slot, code.serial);
}

HGDIOBJ GdiTable::FindFont(const Font* font)
{
    HGDIOBJ found = nullptr;
    fonts_.ForEachLive([&](Slots<GdiObject>::Id id, const GdiObject& object) {
        if (found == nullptr && object.font == font) found = HandleOf(GdiKind::Font, id.slot, id.serial).ToObject();
    });
    return found;
}

void GdiTable::Reset()
{
    pens_.Clear();
    brushes_.Clear();
    fonts_.Clear();
    contexts_.Clear();
    // Clear restarts the serials, so the first pen made after a reset gets the same kind, slot and
    // serial as the first one before it; the new epoch keeps the old handle from naming it. Epoch
    // 255 is followed by 0.
    epoch_ = (epoch_ + 1) & GdiHandle::epochMask;
}

const GdiObject* GdiTable::Stock(int index)
{
    const StockEntry* entry = StockEntryAt(index);
    return entry ? &entry->object : nullptr;
}

// Needs no table: BLACK_PEN, index 7, packs to 1 | (7 << 3) = 57. Epoch and serial stay 0, so the
// handle is the same after a Reset.
HGDIOBJ GdiTable::StockHandle(int index)
{
    if (StockEntryAt(index) == nullptr) return nullptr;
    GdiHandle handle;
    handle.kind = GdiKind::Stock;
    handle.slot = static_cast<std::uint32_t>(index);
    return handle.ToObject();
}

std::string_view GdiTable::StockName(int index)
{
    const StockEntry* entry = StockEntryAt(index);
    return entry ? entry->name : std::string_view {};
}

GdiTable::Slots<GdiObject>* GdiTable::ObjectsOf(GdiKind kind)
{
    switch (kind) {
    case GdiKind::Pen: return &pens_;
    case GdiKind::Brush: return &brushes_;
    case GdiKind::Font: return &fonts_;
    default: return nullptr;
    }
}

GdiObject* GdiTable::FindMade(HGDIOBJ object)
{
    GdiHandle code = GdiHandle::Of(object);
    Slots<GdiObject>* objects = ObjectsOf(code.kind);
    if (objects == nullptr || code.epoch != epoch_) return nullptr;
    return objects->Find(code.slot, code.serial);
}

void GdiTable::LetGo(HGDIOBJ object)
{
    // Stock, null and stale handles are not found and are passed over.
    if (GdiObject* made = FindMade(object)) --made->selections;
}

GdiHandle GdiTable::HandleOf(GdiKind kind, std::uint32_t slot, std::uint64_t serial) const
{
    GdiHandle code;
    code.kind = kind;
    code.slot = slot;
    code.epoch = epoch_;
    code.serial = serial;
    return code;
}

GdiTable& Gdi()
{
    static GdiTable table;
    return table;
}

HDC CreateDeviceContext(const DcTarget& target)
{
    return Gdi().CreateContext(target);
}

void FreeDeviceContext(HDC dc)
{
    Gdi().FreeContext(dc);
}

void DetachDeviceContexts(HWND window)
{
    Gdi().DetachContexts(window);
}

void ResetGdi()
{
    Gdi().Reset();
}

HFONT FontHandleFor(const Font* font)
{
    if (font == nullptr) return nullptr;
    // The stock system font stores a null font pointer, so FindFont could not match it; without
    // this case it would get a counted handle of its own.
    if (font == Font::System()) return GdiTable::StockHandle(SYSTEM_FONT);
    if (HFONT known = Gdi().FindFont(font)) return known;
    // Only the pointer is stored, so font must outlive the handle. After a DeleteObject the next
    // call comes here again and gets a new serial.
    return Gdi().Make(GdiObject::FontOf(font));
}

}  // namespace platform

// The system's object calls.

using platform::Gdi;
using platform::GdiLog;
using platform::GdiObject;
using platform::LogLine;

HGDIOBJ GetStockObject(int index)
{
    return platform::GdiTable::StockHandle(index);
}

// Every pen draws one pixel wide and solid, whatever its width and style,
// except that PS_NULL pens draw nothing.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    HPEN pen = Gdi().Make(GdiObject::Pen(style, width, colour));
    if (GdiLog::IsOn()) LogLine("CreatePen").PenStyle(style).Number(width).Colour(colour).Result().Object(pen);
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    HBRUSH brush = Gdi().Make(GdiObject::Brush(colour));
    if (GdiLog::IsOn()) LogLine("CreateSolidBrush").Colour(colour).Result().Object(brush);
    return brush;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    HGDIOBJ previous = Gdi().Select(dc, object);
    if (GdiLog::IsOn()) LogLine("SelectObject").Dc(dc).Object(object).Result().Object(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    bool deleted = Gdi().Delete(object);
    if (GdiLog::IsOn()) {
        LogLine line("DeleteObject");
        // A deleted object's record is gone by now, but the handle value still carries its kind
        // and serial.
        line.Object(object);
        if (!deleted) line.Result().Word("FALSE");
    }
    return deleted ? TRUE : FALSE;
}
