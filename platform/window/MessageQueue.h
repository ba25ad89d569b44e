#pragma once
// The program's message queue: posted messages, input not yet taken, the quit
// request and the end of the session. Input is kept as the backend reported
// it and turned into a message only when retrieval reaches it, so that it
// goes to the window that has the focus or lies under the pointer by then.
//
// Retrieval takes messages in the system's order: posted messages, then
// input, then WM_QUIT, then WM_PAINT for a window with an update area, then
// WM_TIMER for a due timer. After the session has ended every retrieval
// gives WM_QUIT. Before the program waits, and whenever a retrieval finds
// nothing, what changed on the screen is presented. MessageQueue.cpp also
// holds the calls that send, post, retrieve, translate and dispatch messages.

#include <deque>
#include <list>
#include <optional>

#include "platform/backend/InputEvent.h"
#include "platform/win/WinTypes.h"

namespace platform {

struct InputEntry {
    InputEvent event;
    std::optional<MSG> message;  // set once the event has been turned into a message
    bool translating = false;    // being turned into a message right now
};

class MessageQueue {
public:
    std::deque<MSG>& Posted() { return posted_; }
    std::list<InputEntry>& Input() { return input_; }  // a list: entries stay put while others come and go

    void Post(const MSG& message) { posted_.push_back(message); }
    void PostFirst(const MSG& message) { posted_.push_front(message); }
    void AddInput(const InputEvent& event) { input_.push_back({ event, std::nullopt, false }); }
    // Drops the posted and translated messages of a window that is gone.
    void RemoveMessagesOf(HWND window);

    void PostQuit(int exitCode);
    bool QuitPosted() const { return quitCode_.has_value(); }
    int QuitCode() const { return quitCode_.value_or(0); }
    void TakeQuit() { quitCode_.reset(); }

    // From the end of the session on, every retrieval gives WM_QUIT.
    void Terminate(int exitCode);
    std::optional<int> Termination() const { return termination_; }

    void Clear();

private:
    std::deque<MSG> posted_;
    std::list<InputEntry> input_;
    std::optional<int> quitCode_;
    std::optional<int> termination_;
};

class WindowManager;

struct MessageFilter {
    HWND window = nullptr;  // nullptr: every window and thread messages
    UINT first = 0;         // first and last message; both 0: all
    UINT last = 0;

    bool TakesWindow(HWND target) const { return window == nullptr || window == target; }
    bool TakesMessage(UINT message) const { return (first == 0 && last == 0) || (message >= first && message <= last); }
    bool Takes(HWND target, UINT message) const { return TakesWindow(target) && TakesMessage(message); }
};

std::optional<MSG> RetrieveMessage(WindowManager& manager, const MessageFilter& filter, bool remove);

// Presents, then waits in the backend until input comes or the next timer
// the filter takes falls due; returns at once when a message is waiting.
void WaitForMessage(WindowManager& manager, const MessageFilter& filter);

void PresentChanges(WindowManager& manager);

}  // namespace platform
