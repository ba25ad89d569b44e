#pragma once
// The value behind an HDC or an HGDIOBJ. A handle packs what it names (its
// kind), the table slot that holds it, the serial number its table gave it
// and the GDI epoch (bumped by ResetGdi). Serial numbers are never reused
// within an epoch, so a stale handle never names a newer object.
//
// Bits, low to high: kind 3, slot 16, epoch 8, serial 37.

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace platform {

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

    std::uintptr_t Pack() const;
    static GdiHandle Unpack(std::uintptr_t value);

    HGDIOBJ ToObject() const { return reinterpret_cast<HGDIOBJ>(Pack()); }
    HDC ToDc() const { return reinterpret_cast<HDC>(Pack()); }
    static GdiHandle Of(HGDIOBJ object) { return Unpack(reinterpret_cast<std::uintptr_t>(object)); }
    static GdiHandle Of(HDC dc) { return Unpack(reinterpret_cast<std::uintptr_t>(dc)); }
};

}  // namespace platform
