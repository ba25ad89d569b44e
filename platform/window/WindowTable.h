#pragma once
// Window handles and the records they name. A handle is a serial number that
// is never given out twice, so a handle kept after its window went stays
// invalid for good.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/window/WindowRecord.h"

namespace platform {

class WindowTable {
public:
    // A new record with a fresh handle and serial.
    WindowRecord& Add();
    // nullptr for a handle that names no live window.
    WindowRecord* Find(HWND handle) const;
    WindowRecord* FindBySerial(std::uint32_t serial) const;
    void Remove(HWND handle);
    void Clear() { records_.clear(); }
    std::size_t Count() const { return records_.size(); }
    // Whether any record satisfies `test` (records must not come or go meanwhile).
    template <typename Test>
    bool Any(Test test) const
    {
        for (const auto& entry : records_) {
            if (test(*entry.second)) return true;
        }
        return false;
    }

private:
    std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> records_;
};

}  // namespace platform
