#pragma once
// PasswordPrompt: the modal dialog a protected saver shows before it may close.
// It ends with OK once the typed password matches the stored one, or with
// Cancel, which it reports through the parent's `cancelled`. A wrong password
// never ends it: a message says so and the user may try again.

#include "platform/framework/DialogObject.h"

class SaverWindow;

class PasswordPrompt : public fw::DialogObject {
public:
    static constexpr int passwordField = 107;

    PasswordPrompt(SaverWindow* parent, const char* resourceName);

    // The framework's step, then the dialog centred on the screen.
    void CentreOnScreen();
    void AfterCreate() override;

    void HandleOk(fw::MessageRecord& message);
    void HandleCancel(fw::MessageRecord& message);

    FW_DECLARE_RESPONSES(PasswordPrompt);

private:
    SaverWindow& Saver() const;
};
