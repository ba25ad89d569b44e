#pragma once
// Taking messages from the queue in the system's order: posted messages,
// then input, then WM_QUIT, then WM_PAINT for a window with an update area,
// then WM_TIMER for a due timer. After the session has ended every retrieval
// gives WM_QUIT. Before the program waits, and whenever a retrieval finds
// nothing, what changed on the screen is presented.

#include <optional>

#include "platform/window/WindowManager.h"

namespace platform {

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
