/*
 * Writes a line to the test's journal for each hook, handler and watched message, in the order
 * they happen. AfterCreate notes the window's state, starts the optional timer and then runs the
 * test's hook; Tick counts from there and can ask for the window to close. The journal belongs to
 * the test and must outlive the window object, whose destructor still writes to it.
 */
#include "tests/framework/JournalWindow.h"

#include "platform/win/WinApi.h"

namespace fwtest {

FW_RESPONSES(JournalWindow, fw::WindowObject) {
    OnMessage(WM_KEYDOWN, &JournalWindow::KeyDown),
    OnMessage(WM_TIMER, &JournalWindow::Tick),
};

JournalWindow::JournalWindow(Journal& journal, fw::WindowObject* parentObject, const char* windowTitle)
    : WindowObject(parentObject, windowTitle), journal_(journal)
{
}

JournalWindow::~JournalWindow()
{
    // The window may have gone before the object, in which case there is no handle left to stop a
    // timer on.
    if (timerPeriod > 0 && window != nullptr) KillTimer(window, 1);
    Note("destroyed");
}

void JournalWindow::DefaultProcessing(fw::MessageRecord& message)
{
    if (watched.contains(message.message)) {
        std::string entry = "default " + std::to_string(message.message);
        if (message.message == WM_ACTIVATE) entry += LOWORD(message.wParam) != WA_INACTIVE ? " on" : " off";
        Note(entry);
    }
    WindowObject::DefaultProcessing(message);
}

void JournalWindow::AfterCreate()
{
    WindowObject::AfterCreate();
    Note(std::string("after create") + (window != nullptr && IsWindowVisible(window) ? " visible" : " hidden"));
    if (timerPeriod > 0) SetTimer(window, 1, timerPeriod, nullptr);
    if (afterCreate) afterCreate(*this);
}

bool JournalWindow::MayClose()
{
    bool answer = true;
    if (!mayCloseAnswers.empty()) {
        answer = mayCloseAnswers.front();
        mayCloseAnswers.erase(mayCloseAnswers.begin());
    }
    Note(answer ? "may close: yes" : "may close: no");
    return answer;
}

void JournalWindow::KeyDown(fw::MessageRecord& message)
{
    Note("key " + std::to_string(message.wParam));
}

void JournalWindow::Tick(fw::MessageRecord& message)
{
    ++ticks_;
    Note("tick " + std::to_string(ticks_));
    // The count is 1 at the first tick, so a closeAfterTicks of 0 never matches. The close is
    // posted, not sent, so this handler has returned before closing can delete the object.
    if (ticks_ == closeAfterTicks) PostMessage(message.window, WM_CLOSE, 0, 0);
}

}  // namespace fwtest
