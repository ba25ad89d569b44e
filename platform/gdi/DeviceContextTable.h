#pragma once
// The device contexts taken and not yet released, addressed by HDC.

#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SlotTable.h"

namespace platform {

class DeviceContextTable {
public:
    HDC Add(const DcTarget& target);  // nullptr when the table is full
    DeviceContext* Find(HDC dc);
    bool Remove(HDC dc);
    // f(DeviceContext&) for every live context.
    template <class F>
    void ForEachLive(F&& f)
    {
        contexts_.ForEachLive([&](SlotTable<DeviceContext>::Id, DeviceContext& dc) { f(dc); });
    }
    int Count() const { return contexts_.LiveCount(); }
    void Clear(std::uint32_t epoch);

private:
    SlotTable<DeviceContext> contexts_;
    std::uint32_t epoch_ = 0;
};

}  // namespace platform
