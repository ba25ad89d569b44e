// Sending, posting, retrieving, translating and dispatching messages; the
// tick count and the key states.

#include "platform/gdi/GdiLog.h"
#include "platform/win/WinApi.h"
#include "platform/window/InputRouter.h"
#include "platform/window/MessageRetrieval.h"

using platform::CurrentWindowManager;
using platform::MessageFilter;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

// Stands in for a message when there is no window manager, so that a loop on GetMessage ends.
MSG QuitMessage()
{
    return { nullptr, WM_QUIT, 0, 0, 0, { 0, 0 } };
}

}  // namespace

// A null procedure handles nothing and answers 0.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

// Calls the procedure directly, past the queue, and returns its answer. The procedure may destroy
// windows, so callers must look up their records again afterwards.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->FindAny(window) : nullptr;
    if (record == nullptr) return 0;
    return CallWindowProc(record->procedure, window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    // A null window is accepted: such a message can be retrieved, but DispatchMessage delivers it
    // nowhere.
    if (window != nullptr && manager->Find(window) == nullptr) return FALSE;
    platform::Point at = manager->pointer.Position();
    // Time and pointer position are those of posting, not of retrieval.
    manager->queue.Post({ window, message, wParam, lParam, static_cast<DWORD>(manager->backend.NowMs()), { at.x, at.y } });
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    if (WindowManager* manager = CurrentWindowManager()) manager->queue.PostQuit(exitCode);
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || msg == nullptr) return FALSE;
    std::optional<MSG> found =
        platform::RetrieveMessage(*manager, { window, filterMin, filterMax }, (removeFlags & PM_REMOVE) != 0);
    if (!found) {
        // An empty queue is the moment to show what was drawn, for programs that poll and never
        // wait.
        platform::PresentChanges(*manager);
        return FALSE;
    }
    *msg = *found;
    return TRUE;
}

// Blocks until a message passes the filter. FALSE means WM_QUIT, a null `msg` or no window
// manager, each of which ends the usual loop.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    WindowManager* manager = CurrentWindowManager();
    if (msg == nullptr) return FALSE;
    if (manager == nullptr) {
        *msg = QuitMessage();
        return FALSE;
    }
    MessageFilter filter { window, filterMin, filterMax };
    // Retrieval is tried again after each wait, since what ended the wait may yield no message,
    // such as input that is dropped.
    for (;;) {
        if (std::optional<MSG> found = platform::RetrieveMessage(*manager, filter, true)) {
            *msg = *found;
            return found->message != WM_QUIT ? TRUE : FALSE;
        }
        platform::WaitForMessage(*manager, filter);
    }
}

BOOL WaitMessage()
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    platform::WaitForMessage(*manager, {});
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || msg == nullptr) return FALSE;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (!keyDown && !keyUp) return FALSE;
    char character = platform::CharacterOfKeyMessage(msg->lParam);
    // Only presses produce a character; a press that types 'a' gives WM_CHAR with wParam 0x61.
    if (keyDown && character != 0) {
        UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        // Put at the front of the queue, so that the character follows its key press ahead of
        // messages already posted. The unsigned char keeps 0xE9 as 0xE9 instead of a negative
        // value.
        manager->queue.PostFirst({ msg->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(character)),
                                   msg->lParam, msg->time, msg->pt });
    }
    // TRUE reports a key message, whether or not it gave a character.
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || msg == nullptr || msg->hwnd == nullptr) return 0;
    // Looked up at dispatch, as the window may have been destroyed since the message was
    // retrieved.
    WindowRecord* record = manager->Find(msg->hwnd);
    if (record == nullptr) return 0;
    if (msg->message == WM_TIMER) platform::GdiLogLine("WM_TIMER");
    return CallWindowProc(record->procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetTickCount()
{
    WindowManager* manager = CurrentWindowManager();
    // The cast wraps at 2^32 ms, about 49.7 days; unsigned differences of two counts stay right
    // across one wrap.
    return manager != nullptr ? static_cast<DWORD>(manager->backend.NowMs()) : 0;
}

short GetKeyState(int virtualKey)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || virtualKey < 0) return 0;
    return manager->keys.State(static_cast<unsigned>(virtualKey));
}
