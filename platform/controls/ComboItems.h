#pragma once
// The entries of a combo box and its selection. Each entry has its 32-bit
// item data (CB_ADDSTRING's lParam in a list without strings) and, in a list
// with strings, its text. Knows nothing of windows.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ComboItem {
    std::uintptr_t data = 0;
    std::string text;
};

class ComboItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Holds(int index) const { return index >= 0 && index < Count(); }
    const ComboItem& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    ComboItem& At(int index) { return items_[static_cast<std::size_t>(index)]; }

    // Returns the new entry's index.
    int Add(ComboItem item);
    // At index (-1: at the end); returns the index, or -1 when index is out of range.
    int Insert(int index, ComboItem item);
    // Returns the number of entries left, or -1 when index is out of range.
    int Remove(int index);
    void Clear();

    // CB_GETLBTEXT and CB_GETLBTEXTLEN: a list with strings copies the text
    // with its NUL, one without copies the entry's 32-bit item data. The
    // length, or -1 when index is out of range.
    int CopyEntry(int index, char* buffer, bool hasStrings) const;
    int EntryLength(int index, bool hasStrings) const;

    int Selection() const { return selection_; }
    // -1 or an index out of range selects nothing and returns false.
    bool Select(int index);

private:
    std::vector<ComboItem> items_;
    int selection_ = -1;
};

}  // namespace platform
