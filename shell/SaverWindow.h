#pragma once
// SaverWindow: the reusable full-screen window of a screen saver. It covers the
// desktop with a topmost popup, hides the pointer, watches every message that
// reaches default processing for input, and closes on a key, a button or the
// second move away from the start position — after the password prompt when
// the saver is protected. It also refuses the system's request to start
// another screen saver. It draws nothing itself.

#include <cstdint>

#include "platform/framework/WindowObject.h"
#include "platform/win/WinTypes.h"
#include "settings/PasswordScrambler.h"

class SaverWindow : public fw::WindowObject {
public:
    // brushIndex: the stock object that becomes the class background brush.
    SaverWindow(fw::WindowObject* parent, const char* title, std::int16_t backgroundBrushIndex);
    ~SaverWindow() override;

    // WatchInput first, then the framework's default processing.
    void DefaultProcessing(fw::MessageRecord& message) override;
    const char* ClassName() const override;
    void ClassAttributes(WNDCLASS& windowClass) override;
    // Moves the window over the whole desktop and notes the pointer position.
    void AfterCreate() override;
    // Called by the application whenever its queue is empty; nothing to do here.
    virtual void Idle();

    void WatchInput(const fw::MessageRecord& message);
    void AttemptClose();
    void HandleSysCommand(fw::MessageRecord& message);

    std::int16_t brushIndex;
    bool cancelled = false;
    bool passwordProtected = false;
    char scrambledPassword[passwordBufferSize] = {};
    HCURSOR blankCursor = nullptr;
    bool ignoreNextMove = true;
    struct {
        std::int16_t x = 0;
        std::int16_t y = 0;
    } startPos;

    FW_DECLARE_RESPONSES(SaverWindow);

private:
    bool AskForPassword();
};
