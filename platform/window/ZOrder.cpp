#include "platform/window/ZOrder.h"

#include <algorithm>

#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

namespace platform {

bool ZOrder::IsTopmost(HWND window) const
{
    for (const WindowRecord* record = table_.Find(window); record != nullptr; record = table_.Find(record->owner)) {
        if ((record->exStyle & WS_EX_TOPMOST) != 0) return true;
        if (record->owner == nullptr) break;
    }
    return false;
}

bool ZOrder::Owns(HWND owner, HWND window) const
{
    const WindowRecord* record = table_.Find(window);
    while (record != nullptr && record->owner != nullptr) {
        if (record->owner == owner) return true;
        record = table_.Find(record->owner);
    }
    return false;
}

std::size_t ZOrder::TopmostCount() const
{
    return static_cast<std::size_t>(
        std::count_if(windows_.begin(), windows_.end(), [this](HWND w) { return IsTopmost(w); }));
}

std::size_t ZOrder::IndexOf(HWND window) const
{
    return static_cast<std::size_t>(std::find(windows_.begin(), windows_.end(), window) - windows_.begin());
}

void ZOrder::Insert(HWND window)
{
    std::size_t at = IsTopmost(window) ? 0 : TopmostCount();
    windows_.insert(windows_.begin() + static_cast<std::ptrdiff_t>(at), window);
}

void ZOrder::Remove(HWND window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void ZOrder::BringToTop(HWND window)
{
    Move(window, Place::Top, nullptr);
}
void ZOrder::SendToBottom(HWND window)
{
    Move(window, Place::Bottom, nullptr);
}
void ZOrder::PlaceBelow(HWND window, HWND above)
{
    Move(window, Place::Below, above);
}

// The window and the windows it owns in its band, in their present order;
// they are taken out of the list.
std::vector<HWND> ZOrder::TakeGroup(HWND window)
{
    bool topmost = IsTopmost(window);
    std::vector<HWND> group;
    for (HWND w : windows_) {
        if (w == window || (Owns(window, w) && IsTopmost(w) == topmost)) group.push_back(w);
    }
    for (HWND w : group) Remove(w);
    return group;
}

void ZOrder::Move(HWND window, Place place, HWND above)
{
    if (IndexOf(window) == windows_.size()) return;
    bool topmost = IsTopmost(window);
    std::vector<HWND> group = TakeGroup(window);

    std::size_t bandStart = topmost ? 0 : TopmostCount();
    std::size_t bandEnd = topmost ? TopmostCount() : windows_.size();
    std::size_t at = bandStart;
    if (place == Place::Bottom) at = bandEnd;
    if (place == Place::Below && IndexOf(above) < windows_.size()) at = IndexOf(above) + 1;
    at = std::clamp(at, bandStart, bandEnd);
    // Never below its owner.
    const WindowRecord* record = table_.Find(window);
    if (record != nullptr && record->owner != nullptr) at = std::min(at, IndexOf(record->owner));

    windows_.insert(windows_.begin() + static_cast<std::ptrdiff_t>(at), group.begin(), group.end());
}

void ZOrder::Normalize()
{
    std::stable_partition(windows_.begin(), windows_.end(), [this](HWND w) { return IsTopmost(w); });
}

}  // namespace platform

// The window tree and the order of windows: GetParent, GetWindow, GetTopWindow.

using platform::CurrentWindowManager;
using platform::ProgramWindow;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

// The window's sibling list: its parent's children, or the top-level windows.
const std::vector<HWND>* SiblingsOf(const WindowManager& manager, const WindowRecord& record)
{
    if (!record.IsChild()) return &manager.zOrder.Windows();
    const WindowRecord* parent = manager.Find(record.parent);
    return parent != nullptr ? &parent->children : nullptr;
}

HWND Sibling(const WindowManager& manager, const WindowRecord& record, UINT relation)
{
    const std::vector<HWND>* siblings = SiblingsOf(manager, record);
    if (siblings == nullptr || siblings->empty()) return nullptr;
    auto at = std::find(siblings->begin(), siblings->end(), record.handle);
    switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return at == siblings->end() || at + 1 == siblings->end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == siblings->end() || at == siblings->begin() ? nullptr : *(at - 1);
    default: return nullptr;
    }
}

}  // namespace

HWND GetParent(HWND window)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr) return nullptr;
    if (record->IsChild()) return record->parent;
    return (record->style & WS_POPUP) != 0 ? record->owner : nullptr;
}

HWND GetWindow(HWND window, UINT relation)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    if (window != nullptr && window == manager->Desktop()) {
        const auto& top = manager->zOrder.Windows();
        return relation == GW_CHILD && !top.empty() ? top.front() : nullptr;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return nullptr;
    if (relation == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
    if (relation == GW_OWNER) return record->owner;
    return Sibling(*manager, *record, relation);
}

HWND GetTopWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    return GetWindow(window != nullptr ? window : manager->Desktop(), GW_CHILD);
}
