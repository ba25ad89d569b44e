// Window classes, creation and destruction, visibility, enabling, the window
// tree, window longs and texts.

#include <algorithm>
#include <cstring>

#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowLifecycle.h"
#include "platform/window/WindowPlacement.h"

using platform::CurrentWindowManager;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

// Null when no manager is installed, and also for a null handle, an unknown one or the desktop,
// because Find refuses all three. The calls below that start with this lookup therefore answer for
// the desktop as they do for a window that does not exist.
WindowRecord* ProgramWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->Find(window) : nullptr;
}

// The window's sibling list: its parent's children, or the top-level windows.
const std::vector<HWND>* SiblingsOf(const WindowManager& manager, const WindowRecord& record)
{
    // The result points at the live list, not at a copy, so it must not be held across anything
    // that creates, destroys or reorders windows.
    if (!record.IsChild()) return &manager.zOrder.Windows();
    const WindowRecord* parent = manager.Find(record.parent);
    return parent != nullptr ? &parent->children : nullptr;
}

// Both kinds of list run from front to back, so GW_HWNDNEXT is the window behind and GW_HWNDPREV
// the one in front. In a list A, B, C, asking from B gives C for next and A for previous; asking
// from C gives null for next.
HWND Sibling(const WindowManager& manager, const WindowRecord& record, UINT relation)
{
    const std::vector<HWND>* siblings = SiblingsOf(manager, record);
    if (siblings == nullptr || siblings->empty()) return nullptr;
    // If the record is not in the list this is end(). First and last do not depend on it; next and
    // previous test for it before they step or dereference.
    auto at = std::find(siblings->begin(), siblings->end(), record.handle);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    case GW_HWNDNEXT:
        return at == siblings->end() || at + 1 == siblings->end() ? nullptr : *(at + 1);
    case GW_HWNDPREV:
        return at == siblings->end() || at == siblings->begin() ? nullptr : *(at - 1);
    default:
        return nullptr;
    }
}

}  // namespace

// The registry copies the fields and both strings, so the caller's WNDCLASS need not outlive the
// call.
BOOL RegisterClass(const WNDCLASS* windowClass)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || windowClass == nullptr) return FALSE;
    return manager->classes.Register(*windowClass) ? TRUE : FALSE;
}

// The instance is ignored, as a class is found by its name alone. The strings in the filled
// structure belong to the registry: the caller must not free them, and they last until the classes
// are cleared.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass)
{
    WindowManager* manager = CurrentWindowManager();
    // An integer in place of a name has to be turned away before Find, which would read it as the
    // address of a string.
    if (manager == nullptr || className == nullptr || IS_INTRESOURCE(className) || windowClass == nullptr) return FALSE;
    const platform::WindowClass* found = manager->classes.Find(className);
    if (found == nullptr) return FALSE;
    *windowClass = found->Describe();
    return TRUE;
}

int GetClassName(HWND window, char* buffer, int bufferSize)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr || record->windowClass == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
    const std::string& name = record->windowClass->name;
    // bufferSize is at least 1 here, so the subtraction cannot wrap. The six letters of "Button"
    // with a buffer of 4 give min(6, 3) = 3: "But" and the terminator are written and 3 is
    // returned.
    std::size_t count = std::min(name.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// The braces fill CreateRequest by position, so the arguments must keep the order of its fields.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParams)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    return platform::CreateWindowFrom(*manager, { exStyle, className, windowName, style, x, y, width, height, parent,
                                                  menuOrId, instance, createParams });
}

// FALSE also for a window whose destruction is already under way, for example when its own
// WM_DESTROY handler calls this again.
BOOL DestroyWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    return platform::DestroyWindowTree(*manager, window) ? TRUE : FALSE;
}

BOOL IsWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr && manager->FindAny(window) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || manager->Find(window) == nullptr) return FALSE;
    // Every command but SW_HIDE shows the window; the two commands tested next differ only in
    // leaving the activation alone.
    bool show = showCommand != SW_HIDE;
    bool activate = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
    return platform::ShowOrHide(*manager, window, show, activate) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    // The desktop needs its own test because Find returns null for it.
    if (window != nullptr && window == manager->Desktop()) return TRUE;
    WindowRecord* record = manager->Find(window);
    // IsShown also looks at the parents, so a child with WS_VISIBLE inside a hidden parent counts
    // as not visible.
    return record != nullptr && manager->IsShown(*record) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call worked: FALSE stands both
// for a window that was enabled and for an unknown handle.
BOOL EnableWindow(HWND window, BOOL enable)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return FALSE;
    bool wasDisabled = record->HasDisabledStyle();
    // Nothing changes when the window is already in the wanted state, for example disabled (true)
    // and enable 0 (!enable is true), so no WM_ENABLE is sent then.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
        platform::DropFocusOfDisabled(*manager, window);
    }
    // The style bit is changed by now, so a handler that asks IsWindowEnabled sees the new state.
    // The handler may destroy the window; record is not touched after this, and the answer comes
    // from the saved flag.
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit only. A child of a disabled parent is reported enabled here, while
// WindowManager::TakesInput refuses it.
BOOL IsWindowEnabled(HWND window)
{
    WindowRecord* record = ProgramWindow(window);
    return record != nullptr && !record->HasDisabledStyle() ? TRUE : FALSE;
}

HWND GetParent(HWND window)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr) return nullptr;
    if (record->IsChild()) return record->parent;
    // The owner is reported for popups only; an owned top-level window without WS_POPUP gives null
    // here but still has its owner under GW_OWNER.
    return (record->style & WS_POPUP) != 0 ? record->owner : nullptr;
}

HWND GetWindow(HWND window, UINT relation)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    // The top-level windows count as the desktop's children, and GW_CHILD is the one relation it
    // answers.
    if (window != nullptr && window == manager->Desktop()) {
        const auto& top = manager->zOrder.Windows();
        return relation == GW_CHILD && !top.empty() ? top.front() : nullptr;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return nullptr;
    // The front child is the topmost one, since PaintOrder paints the list from its back.
    if (relation == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
    if (relation == GW_OWNER) return record->owner;
    return Sibling(*manager, *record, relation);
}

HWND GetTopWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    // Without a window the desktop is asked, which gives the frontmost top-level window.
    return GetWindow(window != nullptr ? window : manager->Desktop(), GW_CHILD);
}

// 0 is also the answer for an unknown window or index, so a caller cannot tell those from a stored
// 0.
LONG GetWindowLong(HWND window, int index)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr) return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(record->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(record->exStyle);
    case GWL_ID:
        return record->id;
    default:
        return 0;
    }
}

LONG SetWindowLong(HWND window, int index, LONG value)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return 0;
    // The old value has to be read before the switch overwrites it.
    LONG previous = GetWindowLong(window, index);
    switch (index) {
    case GWL_STYLE:
        record->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        record->exStyle = static_cast<DWORD>(value);
        // Runs after the new extended style is stored, so that the order is settled with the new
        // bits in the record.
        manager->zOrder.Normalize();
        break;
    case GWL_ID:
        record->id = value;
        break;
    default:
        // An unknown index stores nothing.
        return 0;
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
    // An unknown window is passed over silently. The record holds just the pointer, so what it
    // points to stays the caller's to manage.
    if (WindowRecord* record = ProgramWindow(window)) record->userData = data;
}

// The text goes through the window's procedure, which may handle WM_SETTEXT itself; if it passes
// the message to DefWindowProc, StoreText keeps it in the record. A null text is sent as an empty
// string, so handlers get a readable pointer.
BOOL SetWindowText(HWND window, const char* text)
{
    if (ProgramWindow(window) == nullptr) return FALSE;
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE
                                                                                                        : FALSE;
}

int GetWindowText(HWND window, char* buffer, int bufferSize)
{
    // Sizes of zero or less must stop here: cast to the unsigned WPARAM, -1 would become a huge
    // buffer size. The buffer is left untouched in these cases.
    if (ProgramWindow(window) == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                        reinterpret_cast<LPARAM>(buffer)));
}

// As DefWindowProc answers it, the length leaves out the terminator, so a buffer for GetWindowText
// needs one byte more.
int GetWindowTextLength(HWND window)
{
    if (ProgramWindow(window) == nullptr) return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// Creation sets an id for child windows only. GetWindowLong looks the handle up again through
// ProgramWindow, so the desktop gives 0.
int GetDlgCtrlID(HWND window)
{
    if (window == nullptr || !IsWindow(window)) return 0;
    return static_cast<int>(GetWindowLong(window, GWL_ID));
}
