/*
 * Keeps the entries in a vector and the selection as an index into it. Insert and Remove shift
 * that index so that it stays on the same entry, and it is -1 whenever nothing is selected.
 */
#include "platform/controls/ComboItems.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

int ComboItems::Add(ComboItem item)
{
    items_.push_back(std::move(item));
    return Count() - 1;
}

int ComboItems::Insert(int index, ComboItem item)
{
    if (index == -1) return Add(std::move(item));
    if (index < 0 || index > Count()) return -1;
    items_.insert(items_.begin() + index, std::move(item));
    // With entry 2 selected, inserting at 0, 1 or 2 moves the selection to 3, while inserting at 3
    // leaves it. A selection of -1 is below every accepted index and stays.
    if (selection_ >= index) ++selection_;
    return index;
}

int ComboItems::Remove(int index)
{
    if (!Holds(index)) return -1;
    items_.erase(items_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return Count();
}

void ComboItems::Clear()
{
    items_.clear();
    selection_ = -1;
}

int ComboItems::CopyEntry(int index, char* buffer, bool hasStrings) const
{
    if (!Holds(index) || buffer == nullptr) return -1;
    const ComboItem& item = At(index);
    if (!hasStrings) {
        // Only the low 32 bits of the data are copied, so the buffer needs four bytes and gets no
        // NUL.
        const auto data = static_cast<std::uint32_t>(item.data);
        std::memcpy(buffer, &data, sizeof data);
        return static_cast<int>(sizeof data);
    }
    // The buffer needs one byte more than the returned length: "abc" writes four bytes and returns
    // 3.
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<int>(item.text.size());
}

int ComboItems::EntryLength(int index, bool hasStrings) const
{
    if (!Holds(index)) return -1;
    return hasStrings ? static_cast<int>(At(index).text.size()) : static_cast<int>(sizeof(std::uint32_t));
}

bool ComboItems::Select(int index)
{
    const bool holds = Holds(index);
    selection_ = holds ? index : -1;
    return holds;
}

}  // namespace platform
