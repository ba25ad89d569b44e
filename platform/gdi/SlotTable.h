#pragma once
// A table of live records addressed by (slot, serial). Freed slots are kept
// on a free list and reused, so a table that has reached its working size
// allocates nothing more; serial numbers only ever grow (until Clear), so a
// reused slot never answers to an old serial.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/GdiHandle.h"

namespace platform {

template <class T>
class SlotTable {
public:
    struct Id {
        std::uint32_t slot = 0;
        std::uint64_t serial = 0;
    };

    // nullopt when every slot a handle can name is taken.
    std::optional<Id> Add(const T& value)
    {
        std::uint32_t slot = 0;
        if (firstFree_ != noSlot) {
            slot = firstFree_;
            firstFree_ = entries_[slot].nextFree;
        } else {
            if (entries_.size() >= GdiHandle::maxSlots) return std::nullopt;
            slot = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& entry = entries_[slot];
        entry.serial = ++lastSerial_;
        entry.live = true;
        entry.value = value;
        ++liveCount_;
        return Id { slot, entry.serial };
    }

    T* Find(std::uint32_t slot, std::uint64_t serial)
    {
        if (slot >= entries_.size()) return nullptr;
        Entry& entry = entries_[slot];
        return entry.live && entry.serial == serial ? &entry.value : nullptr;
    }

    bool Remove(std::uint32_t slot, std::uint64_t serial)
    {
        if (Find(slot, serial) == nullptr) return false;
        Entry& entry = entries_[slot];
        entry.live = false;
        entry.value = T {};
        entry.nextFree = firstFree_;
        firstFree_ = slot;
        --liveCount_;
        return true;
    }

    // f(Id, T&) for every live record, in slot order.
    template <class F>
    void ForEachLive(F&& f)
    {
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
            Entry& entry = entries_[slot];
            if (entry.live) f(Id { slot, entry.serial }, entry.value);
        }
    }

    int LiveCount() const { return liveCount_; }

    // Forgets every record and restarts the serial numbers.
    void Clear()
    {
        entries_.clear();
        firstFree_ = noSlot;
        lastSerial_ = 0;
        liveCount_ = 0;
    }

private:
    static constexpr std::uint32_t noSlot = ~std::uint32_t { 0 };

    struct Entry {
        std::uint64_t serial = 0;
        bool live = false;
        std::uint32_t nextFree = noSlot;
        T value {};
    };

    std::vector<Entry> entries_;
    std::uint32_t firstFree_ = noSlot;
    std::uint64_t lastSerial_ = 0;
    int liveCount_ = 0;
};

}  // namespace platform
