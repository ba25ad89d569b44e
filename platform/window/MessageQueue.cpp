#include "platform/window/MessageQueue.h"

#include <algorithm>

namespace platform {

void MessageQueue::RemoveMessagesOf(HWND window)
{
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [window](const MSG& m) { return m.hwnd == window; }),
                  posted_.end());
    input_.remove_if([window](const InputEntry& e) { return e.message && e.message->hwnd == window; });
}

void MessageQueue::PostQuit(int exitCode)
{
    quitCode_ = exitCode;
}

void MessageQueue::Terminate(int exitCode)
{
    if (!termination_) termination_ = exitCode;
}

void MessageQueue::Clear()
{
    posted_.clear();
    input_.clear();
    quitCode_.reset();
    termination_.reset();
}

}  // namespace platform
