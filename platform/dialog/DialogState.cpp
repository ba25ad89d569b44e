#include "platform/dialog/DialogState.h"

#include <unordered_map>

#include "platform/win/WinApi.h"

namespace platform {
namespace {

std::unordered_map<HWND, std::unique_ptr<DialogState>>& States()
{
    static std::unordered_map<HWND, std::unique_ptr<DialogState>> states;
    return states;
}

}  // namespace

DialogState* DialogStates::Find(HWND dialog)
{
    auto it = States().find(dialog);
    return it == States().end() ? nullptr : it->second.get();
}

DialogState& DialogStates::Create(HWND dialog)
{
    // Windows that went without WM_NCDESTROY (the platform stopped) leave
    // their states behind; handles are never reused, so they are only dropped.
    std::erase_if(States(), [](const auto& entry) { return !IsWindow(entry.first); });
    auto& slot = States()[dialog];
    slot = std::make_unique<DialogState>();
    return *slot;
}

void DialogStates::Remove(HWND dialog) { States().erase(dialog); }

}  // namespace platform
