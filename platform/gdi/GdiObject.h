#pragma once
// What the GDI table holds and how its handles are made.
//
// A pen, a brush or a font never changes after it is made; a device context
// copies what it draws with when the object is selected into it.
//
// An HDC or an HGDIOBJ packs what it names (its kind), the table slot that
// holds it, the serial number the table gave it and the GDI epoch (bumped by
// ResetGdi). Serial numbers are never reused within an epoch, so a stale
// handle never names a newer object. Bits, low to high: kind 3, slot 16,
// epoch 8, serial 37.

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace platform {

class Font;

enum class GdiKind : std::uint8_t {
    None = 0,
    Stock = 1,
    Pen = 2,
    Brush = 3,
    Font = 4,
    DeviceContext = 5,
};

struct GdiHandle {
    static constexpr std::uint32_t maxSlots = 1u << 16;
    static constexpr std::uint32_t epochMask = (1u << 8) - 1;

    GdiKind kind = GdiKind::None;
    std::uint32_t slot = 0;
    std::uint32_t epoch = 0;
    std::uint64_t serial = 0;

    std::uintptr_t Pack() const
    {
        return (static_cast<std::uintptr_t>(kind) & Mask(kindBits)) |
               ((static_cast<std::uintptr_t>(slot) & Mask(slotBits)) << slotShift) |
               ((static_cast<std::uintptr_t>(epoch) & Mask(epochBits)) << epochShift) |
               (static_cast<std::uintptr_t>(serial) << serialShift);
    }
    static GdiHandle Unpack(std::uintptr_t value)
    {
        GdiHandle handle;
        handle.kind = static_cast<GdiKind>(value & Mask(kindBits));
        handle.slot = static_cast<std::uint32_t>((value >> slotShift) & Mask(slotBits));
        handle.epoch = static_cast<std::uint32_t>((value >> epochShift) & Mask(epochBits));
        handle.serial = static_cast<std::uint64_t>(value >> serialShift);
        return handle;
    }

    HGDIOBJ ToObject() const { return reinterpret_cast<HGDIOBJ>(Pack()); }
    HDC ToDc() const { return reinterpret_cast<HDC>(Pack()); }
    static GdiHandle Of(HGDIOBJ object) { return Unpack(reinterpret_cast<std::uintptr_t>(object)); }
    static GdiHandle Of(HDC dc) { return Unpack(reinterpret_cast<std::uintptr_t>(dc)); }

private:
    static constexpr int kindBits = 3;
    static constexpr int slotBits = 16;
    static constexpr int epochBits = 8;
    static constexpr int slotShift = kindBits;
    static constexpr int epochShift = slotShift + slotBits;
    static constexpr int serialShift = epochShift + epochBits;
    static constexpr std::uintptr_t Mask(int bits) { return (std::uintptr_t { 1 } << bits) - 1; }
};

static_assert(sizeof(std::uintptr_t) == 8, "GDI handles pack 64 bits");

enum class GdiObjectType : std::uint8_t { Pen, Brush, Font };

struct GdiObject {
    GdiObjectType type = GdiObjectType::Pen;
    COLORREF colour = 0;  // pens and brushes
    int penStyle = 0;     // PS_SOLID, PS_DASH, PS_DOT, PS_NULL
    int penWidth = 1;
    bool hollow = false;         // draws nothing: PS_NULL pens, NULL_PEN, NULL_BRUSH
    const Font* font = nullptr;  // fonts; nullptr for the stock system font
    int selections = 0;          // live device contexts that hold it selected

    static constexpr GdiObject Pen(int style, int width, COLORREF colour)
    {
        return { GdiObjectType::Pen, colour & 0xFFFFFF, style, width, style == PS_NULL, nullptr, 0 };
    }
    static constexpr GdiObject Brush(COLORREF colour)
    {
        return { GdiObjectType::Brush, colour & 0xFFFFFF, 0, 0, false, nullptr, 0 };
    }
    static constexpr GdiObject HollowBrush() { return { GdiObjectType::Brush, 0, 0, 0, true, nullptr, 0 }; }
    static constexpr GdiObject FontOf(const Font* font) { return { GdiObjectType::Font, 0, 0, 0, false, font, 0 }; }
};

}  // namespace platform
