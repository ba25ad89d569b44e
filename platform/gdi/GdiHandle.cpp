/*
 * Packs a handle's four fields into one 64-bit value and takes them apart again. Each shift is the
 * sum of the widths below it, so Pack and Unpack stay in step when a width changes.
 */
#include "platform/gdi/GdiHandle.h"

namespace platform {

static_assert(sizeof(std::uintptr_t) == 8, "GDI handles pack 64 bits");

namespace {

constexpr int kindBits = 3;
constexpr int slotBits = 16;
constexpr int epochBits = 8;
constexpr int slotShift = kindBits;
constexpr int epochShift = slotShift + slotBits;
constexpr int serialShift = epochShift + epochBits;

constexpr std::uintptr_t Mask(int bits) { return (std::uintptr_t { 1 } << bits) - 1; }

}  // namespace

// The masks stop an oversized kind, slot or epoch from spilling into its neighbour; the serial
// takes the 37 bits left, and higher ones are shifted out. A pen (2) in slot 5, epoch 1, serial 3
// gives 0x1808002A.
std::uintptr_t GdiHandle::Pack() const
{
    return (static_cast<std::uintptr_t>(kind) & Mask(kindBits)) |
           ((static_cast<std::uintptr_t>(slot) & Mask(slotBits)) << slotShift) |
           ((static_cast<std::uintptr_t>(epoch) & Mask(epochBits)) << epochShift) |
           (static_cast<std::uintptr_t>(serial) << serialShift);
}

// Accepts any value, even one Pack never made, so kind may match no enumerator; callers must check
// kind and epoch before they use the slot.
GdiHandle GdiHandle::Unpack(std::uintptr_t value)
{
    GdiHandle handle;
    handle.kind = static_cast<GdiKind>(value & Mask(kindBits));
    handle.slot = static_cast<std::uint32_t>((value >> slotShift) & Mask(slotBits));
    handle.epoch = static_cast<std::uint32_t>((value >> epochShift) & Mask(epochBits));
    handle.serial = static_cast<std::uint64_t>(value >> serialShift);
    return handle;
}

}  // namespace platform
