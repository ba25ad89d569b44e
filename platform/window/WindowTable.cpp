#include "platform/window/WindowTable.h"

#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

namespace platform {
namespace {

// Serials go on counting across restarts of the platform, so that no handle
// of an earlier run names a window of a later one.
std::uint32_t nextSerial = 1;

// Handles are made from serials; the offset keeps them clear of small
// numbers that callers use as special values (HWND_BOTTOM is 1).
constexpr std::uintptr_t handleBase = 0x10000;
constexpr std::uintptr_t handleStep = 0x10;

std::uintptr_t KeyOf(HWND handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace

WindowRecord& WindowTable::Add()
{
    auto record = std::make_unique<WindowRecord>();
    record->serial = nextSerial++;
    std::uintptr_t key = handleBase + handleStep * record->serial;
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
    return Find(reinterpret_cast<HWND>(handleBase + handleStep * serial));
}

void WindowTable::Remove(HWND handle)
{
    records_.erase(KeyOf(handle));
}

}  // namespace platform

// The system calls on a window's record: its longs, user data and text.

using platform::ProgramWindow;
using platform::WindowManager;
using platform::WindowRecord;

LONG GetWindowLong(HWND window, int index)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG>(record->exStyle);
    case GWL_ID: return record->id;
    default: return 0;
    }
}

LONG SetWindowLong(HWND window, int index, LONG value)
{
    WindowManager* manager = platform::CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return 0;
    LONG previous = GetWindowLong(window, index);
    switch (index) {
    case GWL_STYLE: record->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE:
        record->exStyle = static_cast<DWORD>(value);
        manager->zOrder.Normalize();
        break;
    case GWL_ID: record->id = value; break;
    default: return 0;
    }
    return previous;
}

void* GetWindowUserData(HWND window)
{
    WindowRecord* record = ProgramWindow(window);
    return record != nullptr ? record->userData : nullptr;
}

void SetWindowUserData(HWND window, void* data)
{
    if (WindowRecord* record = ProgramWindow(window)) record->userData = data;
}

int GetWindowText(HWND window, char* buffer, int bufferSize)
{
    if (ProgramWindow(window) == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window)
{
    if (ProgramWindow(window) == nullptr) return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetDlgCtrlID(HWND window)
{
    if (window == nullptr || !IsWindow(window)) return 0;
    return static_cast<int>(GetWindowLong(window, GWL_ID));
}
