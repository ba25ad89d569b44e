#pragma once
// PasswordChangeDialog: sets or changes the password from the setup dialog.
// On "CHPWD" it asks for the old password, the new one and the new one again;
// on "CHPWD2" (no password set yet) the old-password field is an empty frame.
// A successful OK puts the scrambled new password into the setup dialog's
// `scrambledPassword`; the settings file changes only at the setup dialog's OK.

#include "platform/framework/DialogObject.h"

class SetupDialog;

class PasswordChangeDialog : public fw::DialogObject {
public:
    static constexpr int oldPasswordField = 104;
    static constexpr int newPasswordField = 105;
    static constexpr int retypedPasswordField = 106;

    PasswordChangeDialog(SetupDialog* parent, const char* resourceName);

    void AcceptNewPassword(fw::MessageRecord& message);

    FW_DECLARE_RESPONSES(PasswordChangeDialog);

private:
    SetupDialog& Setup() const;
    void Complain(const char* text, int field);
};
