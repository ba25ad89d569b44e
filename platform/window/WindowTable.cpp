#include "platform/window/WindowTable.h"

namespace platform {
namespace {

// Serials go on counting across restarts of the platform, so that no handle
// of an earlier run names a window of a later one.
std::uint32_t nextSerial = 1;

// Handles are made from serials; the offset keeps them clear of small
// numbers that callers use as special values (HWND_BOTTOM is 1).
constexpr std::uintptr_t kHandleBase = 0x10000;
constexpr std::uintptr_t kHandleStep = 0x10;

std::uintptr_t KeyOf(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

WindowRecord& WindowTable::Add()
{
    auto record = std::make_unique<WindowRecord>();
    record->serial = nextSerial++;
    std::uintptr_t key = kHandleBase + kHandleStep * record->serial;
    record->handle = reinterpret_cast<HWND>(key);
    WindowRecord& added = *record;
    records_.emplace(key, std::move(record));
    return added;
}

WindowRecord* WindowTable::Find(HWND handle) const
{
    auto found = records_.find(KeyOf(handle));
    return found == records_.end() ? nullptr : found->second.get();
}

WindowRecord* WindowTable::FindBySerial(std::uint32_t serial) const
{
    return Find(reinterpret_cast<HWND>(kHandleBase + kHandleStep * serial));
}

void WindowTable::Remove(HWND handle)
{
    records_.erase(KeyOf(handle));
}

}  // namespace platform
