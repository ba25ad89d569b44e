// GetNextDlgTabItem and GetNextDlgGroupItem: the Tab order and the groups of
// a dialog, both in template order, wrapping round at the ends.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/dialog/DialogControls.h"
#include "platform/win/WinApi.h"

using platform::DialogControls;

namespace {

// Index of the control in the list, or the list's size when it is not there.
std::size_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    return static_cast<std::size_t>(std::find(controls.begin(), controls.end(), control) - controls.begin());
}

// The index `step` places after (or before) `from`, wrapping round.
std::size_t Stepped(std::size_t from, std::size_t step, std::size_t count, bool previous)
{
    return previous ? (from + count - step % count) % count : (from + step) % count;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls = DialogControls::Of(dialog);
    const std::size_t count = controls.size();
    if (count == 0) return nullptr;
    HWND start = DialogControls::ChildHolding(dialog, control);
    std::size_t from = IndexOf(controls, start);
    if (from == count) from = previous ? 0 : count - 1;  // none given: begin at either end
    for (std::size_t step = 1; step <= count; ++step) {
        HWND candidate = controls[Stepped(from, step, count, previous != FALSE)];
        if (DialogControls::IsTabStop(candidate)) return candidate;
    }
    return start;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND start = DialogControls::ChildHolding(dialog, control);
    if (start == nullptr) start = GetWindow(dialog, GW_CHILD);
    if (start == nullptr) return nullptr;
    std::vector<HWND> group = DialogControls::GroupOf(dialog, start);
    const std::size_t count = group.size();
    const std::size_t from = IndexOf(group, start);
    for (std::size_t step = 1; step < count; ++step) {
        HWND candidate = group[Stepped(from, step, count, previous != FALSE)];
        if (DialogControls::IsUsable(candidate)) return candidate;
    }
    return start;
}
