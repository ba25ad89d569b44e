/*
 * Keeps one log for the whole process, because a window procedure is a plain function with no
 * object of its own. RecordingProcedure passes each message to that log, which notes it, offers it
 * to the test's handler and otherwise falls back to DefWindowProc.
 */
#include "tests/window/MessageLog.h"

#include <algorithm>

namespace windowtest {

MessageLog& MessageLog::Current()
{
    static MessageLog log;
    return log;
}

void MessageLog::Clear()
{
    // The handler goes along with the entries, so a test that clears the log midway must set its
    // handler again.
    entries_.clear();
    handler_ = nullptr;
}

std::vector<UINT> MessageLog::Messages(HWND window, std::initializer_list<UINT> wanted) const
{
    std::vector<UINT> messages;
    for (const Logged& entry : entries_) {
        if (window != nullptr && entry.window != window) continue;
        if (std::find(wanted.begin(), wanted.end(), entry.message) != wanted.end()) messages.push_back(entry.message);
    }
    return messages;
}

std::vector<Logged> MessageLog::Of(HWND window, UINT message) const
{
    std::vector<Logged> found;
    for (const Logged& entry : entries_) {
        if ((window == nullptr || entry.window == window) && entry.message == message) found.push_back(entry);
    }
    return found;
}

LRESULT MessageLog::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before it is answered, so messages sent while handling this one come after it in
    // the log.
    entries_.push_back({ window, message, wParam, lParam });
    if (handler_) {
        if (std::optional<LRESULT> answer = handler_(window, message, wParam, lParam)) return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MessageLog::Current().Handle(window, message, wParam, lParam);
}

}  // namespace windowtest
