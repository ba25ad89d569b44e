/*
 * Feeds backend events and posted messages into one queue and hands them out one at a time.
 * RetrieveMessage polls the backend, then asks one source after another, and the first message the
 * filter takes wins. GetMessage alternates RetrieveMessage with WaitForMessage until something is
 * found, while PeekMessage tries once. All of them share the queue, timers and pointer of the
 * current WindowManager. SendMessage goes round the queue and calls the window procedure directly,
 * as DispatchMessage does for a message already retrieved.
 */
#include "platform/window/MessageQueue.h"

#include <algorithm>

#include "platform/gdi/GdiLog.h"
#include "platform/win/WinApi.h"
#include "platform/window/InputRouter.h"
#include "platform/window/WindowManager.h"
#include "platform/window/WindowUpdates.h"

namespace platform {

// Input that has no message yet belongs to no window and stays. That includes the entry TakeInput
// is translating, so its iterator survives a window being removed meanwhile.
void MessageQueue::RemoveMessagesOf(HWND window)
{
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [window](const MSG& m) { return m.hwnd == window; }),
                  posted_.end());
    input_.remove_if([window](const InputEntry& e) { return e.message && e.message->hwnd == window; });
}

// A later call replaces the code: PostQuit(1) followed by PostQuit(2) leaves 2. The request is
// kept apart from the posted messages, so those are retrieved before it.
void MessageQueue::PostQuit(int exitCode)
{
    quitCode_ = exitCode;
}

// The first exit code stays: after Terminate(1), Terminate(0) changes nothing. The test is for a
// value being present, so an exit code of 0 also ends the session.
void MessageQueue::Terminate(int exitCode)
{
    if (!termination_) termination_ = exitCode;
}

// Also forgets the end of the session, so retrieval gives ordinary messages again afterwards.
void MessageQueue::Clear()
{
    posted_.clear();
    input_.clear();
    quitCode_.reset();
    termination_.reset();
}

namespace {

// Builds a message stamped with the present time and pointer position, and with lParam 0. The
// clock is cut to 32 bits, so the time wraps after about 49.7 days.
MSG MessageOf(WindowManager& manager, HWND window, UINT message, WPARAM wParam)
{
    Point at = manager.pointer.Position();
    return { window, message, wParam, 0, static_cast<DWORD>(manager.backend.NowMs()), { at.x, at.y } };
}

// The end of the session skips the input list, so it takes effect ahead of input queued before it.
void Accept(WindowManager& manager, const InputEvent& event)
{
    if (event.kind == InputEvent::Kind::Terminate) {
        manager.queue.Terminate(event.exitCode);
    } else {
        manager.queue.AddInput(event);
    }
}

// Moves what the backend has ready into the queue without waiting. It stops at the end of the
// session, leaving later events in the backend.
void PollInput(WindowManager& manager)
{
    while (!manager.queue.Termination()) {
        std::optional<InputEvent> event = manager.backend.PollEvent();
        if (!event) break;
        Accept(manager, *event);
    }
}

// Gives the oldest posted message the filter takes; those it passes over keep their places.
std::optional<MSG> TakePosted(WindowManager& manager, const MessageFilter& filter, bool remove)
{
    auto& posted = manager.queue.Posted();
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.Takes(it->hwnd, it->message)) continue;
        MSG message = *it;
        // The message was copied first, because erasing invalidates the iterator.
        if (remove) posted.erase(it);
        return message;
    }
    return std::nullopt;
}

// Input entries are turned into messages in order as the scan reaches them;
// an entry that gives no message (dropped, or handled here) goes.
std::optional<MSG> TakeInput(WindowManager& manager, const MessageFilter& filter, bool remove)
{
    auto& input = manager.queue.Input();
    for (auto it = input.begin(); it != input.end();) {
        // A retrieval that runs while this entry is being translated must step over it, or it
        // would translate the same event twice.
        if (it->translating) {
            ++it;
            continue;
        }
        if (!it->message) {
            it->translating = true;
            std::optional<MSG> message = TranslateInput(manager, it->event);
            it->translating = false;
            // Translating can end the session. The entry is then left as it is, and
            // RetrieveMessage checks for termination again right after this call.
            if (manager.queue.Termination()) return std::nullopt;
            if (!message) {
                it = input.erase(it);
                continue;
            }
            // The result is kept even when the filter refuses it or the caller only peeks, so an
            // event is not translated again on a later scan.
            it->message = message;
        }
        if (filter.Takes(it->message->hwnd, it->message->message)) {
            MSG message = *it->message;
            if (remove) input.erase(it);
            return message;
        }
        ++it;
    }
    return std::nullopt;
}

// There is no remove flag because taking WM_PAINT does not clear the update area. BeginPaint does
// that, so a window that never calls it can be given WM_PAINT again.
std::optional<MSG> TakePaint(WindowManager& manager, const MessageFilter& filter)
{
    if (!filter.TakesMessage(WM_PAINT)) return std::nullopt;
    HWND window = FindWindowToPaint(manager, [&filter](HWND w) { return filter.TakesWindow(w); });
    if (window == nullptr) return std::nullopt;
    return MessageOf(manager, window, WM_PAINT, 0);
}

// The pointer refers into the timer list, so use it before that list changes.
const Timer* DueTimer(WindowManager& manager, const MessageFilter& filter, std::uint64_t now)
{
    if (!filter.TakesMessage(WM_TIMER)) return nullptr;
    return manager.timers.FirstDue(now, [&filter](const Timer& t) { return filter.TakesWindow(t.window); });
}

std::optional<MSG> TakeTimer(WindowManager& manager, const MessageFilter& filter, bool remove)
{
    std::uint64_t now = manager.backend.NowMs();
    const Timer* timer = DueTimer(manager, filter, now);
    if (timer == nullptr) return std::nullopt;
    MSG message = MessageOf(manager, timer->window, WM_TIMER, timer->id);
    // Counts from now and not from the missed due time, so late ticks merge into one. A 50 ms
    // timer due at 1000 but taken at 1130 is next due at 1180. A peek leaves it due.
    if (remove) manager.timers.Rearm(timer->window, timer->id, now);
    return message;
}

// Only the message range of the filter matters, as WM_QUIT has no window. Removing it clears the
// request, so one PostQuit gives one WM_QUIT.
std::optional<MSG> TakeQuit(WindowManager& manager, const MessageFilter& filter, bool remove)
{
    if (!manager.queue.QuitPosted() || !filter.TakesMessage(WM_QUIT)) return std::nullopt;
    MSG message = MessageOf(manager, nullptr, WM_QUIT, static_cast<WPARAM>(manager.queue.QuitCode()));
    if (remove) manager.queue.TakeQuit();
    return message;
}

// Ignores the filter and clears nothing, so the answer repeats on each retrieval.
std::optional<MSG> Terminated(WindowManager& manager)
{
    std::optional<int> code = manager.queue.Termination();
    if (!code) return std::nullopt;
    return MessageOf(manager, nullptr, WM_QUIT, static_cast<WPARAM>(*code));
}

// Whether retrieval with the filter would find something now, without
// turning input into messages.
bool MessageWaiting(WindowManager& manager, const MessageFilter& filter)
{
    if (manager.queue.Termination()) return true;
    for (const MSG& message : manager.queue.Posted()) {
        if (filter.Takes(message.hwnd, message.message)) return true;
    }
    for (const InputEntry& entry : manager.queue.Input()) {
        // The retrieval that follows would skip this entry too, so counting it would make a
        // waiting loop spin.
        if (entry.translating) continue;
        // The window and message of untranslated input are unknown, so it counts as waiting
        // whatever the filter. The next retrieval translates it and applies the filter.
        if (!entry.message || filter.Takes(entry.message->hwnd, entry.message->message)) return true;
    }
    if (manager.queue.QuitPosted() && filter.TakesMessage(WM_QUIT)) return true;
    if (filter.TakesMessage(WM_PAINT) &&
        FindWindowToPaint(manager, [&filter](HWND w) { return filter.TakesWindow(w); }) != nullptr) {
        return true;
    }
    return DueTimer(manager, filter, manager.backend.NowMs()) != nullptr;
}

// An empty result means that no timer limits the wait.
std::optional<std::uint64_t> NextTimerDue(const WindowManager& manager, const MessageFilter& filter)
{
    if (!filter.TakesMessage(WM_TIMER)) return std::nullopt;
    return manager.timers.NextDue([&filter](const Timer& t) { return filter.TakesWindow(t.window); });
}

}  // namespace

std::optional<MSG> RetrieveMessage(WindowManager& manager, const MessageFilter& filter, bool remove)
{
    PollInput(manager);
    if (auto message = Terminated(manager)) return message;
    if (auto message = TakePosted(manager, filter, remove)) return message;
    if (auto message = TakeInput(manager, filter, remove)) return message;
    // Catches a session that ended while TakeInput was translating.
    if (auto message = Terminated(manager)) return message;
    if (auto message = TakeQuit(manager, filter, remove)) return message;
    if (auto message = TakePaint(manager, filter)) return message;
    return TakeTimer(manager, filter, remove);
}

void WaitForMessage(WindowManager& manager, const MessageFilter& filter)
{
    PresentChanges(manager);
    PollInput(manager);
    if (MessageWaiting(manager, filter)) return;
    // May come back without an event, for instance when a timer falls due. Callers must therefore
    // retrieve again and not assume that a message exists.
    std::optional<InputEvent> event = manager.backend.WaitEvent(NextTimerDue(manager, filter));
    if (event) Accept(manager, *event);
}

// Presents only if a window with the visible style has a changed surface or the compositor has
// damage, so an idle loop costs no redraw.
void PresentChanges(WindowManager& manager)
{
    bool drawn = false;
    for (HWND window : manager.zOrder.Windows()) {
        const WindowRecord* record = manager.Find(window);
        drawn = drawn || (record != nullptr && record->HasVisibleStyle() && !record->surface->Changed().IsEmpty());
    }
    if (!drawn && !manager.compositor.HasDamage()) return;
    manager.compositor.Present(manager.backend, manager.ShownTopLevels(), manager.DesktopRect());
}

}  // namespace platform

// The system calls that send, post, retrieve, translate and dispatch messages.

using platform::CurrentWindowManager;
using platform::MessageFilter;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

MSG QuitMessage()
{
    return { nullptr, WM_QUIT, 0, 0, 0, { 0, 0 } };
}

}  // namespace

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

// Runs the procedure before returning. The record is not touched after the call, since the
// procedure may destroy the window.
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
    // A null window is allowed and makes a thread message. Only a filter without a window takes
    // it, and DispatchMessage ignores it.
    if (window != nullptr && manager->Find(window) == nullptr) return FALSE;
    platform::Point at = manager->pointer.Position();
    manager->queue.Post(
        { window, message, wParam, lParam, static_cast<DWORD>(manager->backend.NowMs()), { at.x, at.y } });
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
    std::optional<MSG> found = platform::RetrieveMessage(*manager, { window, filterMin, filterMax },
                                                         (removeFlags & PM_REMOVE) != 0);
    if (!found) {
        // A program that polls and never waits still gets its drawing on the screen this way.
        platform::PresentChanges(*manager);
        return FALSE;
    }
    *msg = *found;
    return TRUE;
}

// Blocks until the filter takes something. WM_QUIT is stored in msg like any other message but
// returns FALSE, so after PostQuitMessage(3) the caller's loop ends with wParam 3.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    WindowManager* manager = CurrentWindowManager();
    if (msg == nullptr) return FALSE;
    // Without a manager nothing could ever arrive, so a made-up WM_QUIT ends the caller's loop.
    if (manager == nullptr) {
        *msg = QuitMessage();
        return FALSE;
    }
    MessageFilter filter { window, filterMin, filterMax };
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

// Returns TRUE for every key message, also for key-up and for keys that give no character.
BOOL TranslateMessage(const MSG* msg)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || msg == nullptr) return FALSE;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (!keyDown && !keyUp) return FALSE;
    char character = platform::CharacterOfKeyMessage(msg->lParam);
    if (keyDown && character != 0) {
        UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        // Posted at the front, so the character comes before messages already waiting. The cast
        // through unsigned char keeps codes above 127 positive: 0xE4 gives 228 and not a
        // sign-extended value.
        manager->queue.PostFirst({ msg->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(character)),
                                   msg->lParam, msg->time, msg->pt });
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || msg == nullptr || msg->hwnd == nullptr) return 0;
    WindowRecord* record = manager->Find(msg->hwnd);
    // The window may have gone between retrieval and dispatch; the message is then dropped.
    if (record == nullptr) return 0;
    if (msg->message == WM_TIMER) platform::GdiLogLine("WM_TIMER");
    return CallWindowProc(record->procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
