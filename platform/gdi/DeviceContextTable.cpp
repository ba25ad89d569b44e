/*
 * Turns device contexts into HDC values and back: Add packs a new entry's slot and serial with the
 * table's epoch, and Find and Remove unpack them again and refuse a handle of another kind or
 * epoch.
 */
#include "platform/gdi/DeviceContextTable.h"

namespace platform {

HDC DeviceContextTable::Add(const DcTarget& target)
{
    std::optional<SlotTable<DeviceContext>::Id> id = contexts_.Add(DeviceContext(target));
    if (!id) return nullptr;
    GdiHandle code;
    code.kind = GdiKind::DeviceContext;
    code.slot = id->slot;
    code.epoch = epoch_;
    code.serial = id->serial;
    return code.ToDc();
}

DeviceContext* DeviceContextTable::Find(HDC dc)
{
    GdiHandle code = GdiHandle::Of(dc);
    if (code.kind != GdiKind::DeviceContext || code.epoch != epoch_) return nullptr;
    return contexts_.Find(code.slot, code.serial);
}

bool DeviceContextTable::Remove(HDC dc)
{
    // Find checks the kind and epoch, which contexts_.Remove is not given.
    if (Find(dc) == nullptr) return false;
    GdiHandle code = GdiHandle::Of(dc);
    return contexts_.Remove(code.slot, code.serial);
}

void DeviceContextTable::Clear(std::uint32_t epoch)
{
    contexts_.Clear();
    // Masked to the 8 bits a handle carries, or Find's comparison could not match: 256 is kept as
    // 0.
    epoch_ = epoch & GdiHandle::epochMask;
}

}  // namespace platform
