/*
 * Decides whether a protected saver may close. OK scrambles the typed text and compares it with
 * the scrambled password held by the owning SaverWindow, while Cancel sets that window's cancelled
 * flag. Both reach the owner through the parent pointer, so the prompt must be created with a
 * SaverWindow.
 */
#include "shell/PasswordPrompt.h"

#include <cstring>

#include "platform/win/WinApi.h"
#include "settings/PasswordScrambler.h"
#include "shell/SaverWindow.h"

FW_RESPONSES(PasswordPrompt, fw::DialogObject) {
    OnControl(IDOK, &PasswordPrompt::HandleOk),
    OnControl(IDCANCEL, &PasswordPrompt::HandleCancel),
};

PasswordPrompt::PasswordPrompt(SaverWindow* owner, const char* templateName) : fw::DialogObject(owner, templateName) {}

SaverWindow& PasswordPrompt::Saver() const
{
    return *static_cast<SaverWindow*>(parent);
}

void PasswordPrompt::AfterCreate()
{
    // CentreOnScreen runs the framework's AfterCreate itself; calling that here as well would run
    // it twice.
    CentreOnScreen();
}

// Moves the dialog so that its window rectangle is centred on the screen,
// keeping its size and its place in the z-order.
void PasswordPrompt::CentreOnScreen()
{
    fw::DialogObject::AfterCreate();
    auto cx = static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2);
    auto cy = static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2);
    RECT rect {};
    GetWindowRect(window, &rect);
    // Screen centre minus half the dialog's size: 300 pixels wide on a 1920 pixel screen gives 960
    // - 150 = 810. SWP_NOSIZE makes the two size arguments ignored.
    SetWindowPos(window, nullptr, cx - (rect.right - rect.left) / 2, cy - (rect.bottom - rect.top) / 2, rect.right,
                 rect.bottom, SWP_NOSIZE | SWP_NOZORDER);
}

void PasswordPrompt::HandleOk(fw::MessageRecord& message)
{
    char typed[passwordBufferSize] = {};
    GetDlgItemText(window, passwordField, typed, passwordBufferSize);
    ScramblePassword(typed, typed);
    if (std::strcmp(typed, Saver().scrambledPassword) != 0) {
        MessageBox(window, "The password is not correct.\rPlease check your screen saver password and try again.",
                   "Screen Saver", MB_OK | MB_ICONHAND);
        SetFocus(GetDlgItem(window, passwordField));
        return;
    }
    fw::DialogObject::Ok(message);
}

void PasswordPrompt::HandleCancel(fw::MessageRecord& message)
{
    SaverWindow& saver = Saver();  // the dialog object may be gone once Cancel has run
    fw::DialogObject::Cancel(message);
    saver.cancelled = true;
}
