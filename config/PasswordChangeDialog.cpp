/*
 * Checks the typed old password in scrambled form against the copy the setup dialog holds, so the
 * stored one is never unscrambled here. A refused OK shows a message and returns before the base
 * class's Ok; an accepted one overwrites the owner's copy in memory first.
 */
#include "config/PasswordChangeDialog.h"

#include <cstring>

#include "config/SetupDialog.h"
#include "platform/win/WinApi.h"
#include "settings/PasswordScrambler.h"

FW_RESPONSES(PasswordChangeDialog, fw::DialogObject) {
    OnControl(IDOK, &PasswordChangeDialog::AcceptNewPassword),
};

PasswordChangeDialog::PasswordChangeDialog(SetupDialog* owner, const char* templateName)
    : fw::DialogObject(owner, templateName)
{
}

SetupDialog& PasswordChangeDialog::Setup() const
{
    // The unchecked cast holds because the constructor accepts only a SetupDialog as owner.
    return *static_cast<SetupDialog*>(parent);
}

// The retyped password is checked first, the old one only when the two new
// entries agree: at most one message per OK. The new password is never
// compared with the old one.
void PasswordChangeDialog::AcceptNewPassword(fw::MessageRecord& message)
{
    char oldPassword[passwordBufferSize] = {};
    char newPassword[passwordBufferSize] = {};
    char retyped[passwordBufferSize] = {};
    GetDlgItemText(window, oldPasswordField, oldPassword, passwordBufferSize);
    // Scrambled in place to match the stored form; the two new entries stay plain, as they are
    // only compared with each other.
    ScramblePassword(oldPassword, oldPassword);
    GetDlgItemText(window, newPasswordField, newPassword, passwordBufferSize);
    GetDlgItemText(window, retypedPasswordField, retyped, passwordBufferSize);

    if (std::strcmp(newPassword, retyped) != 0) {
        Complain("The values for New Password and Retype New Password do not match.\rPlease try again.",
                 newPasswordField);
        return;
    }
    if (std::strcmp(Setup().scrambledPassword, oldPassword) != 0) {
        Complain("The value for Old Password is not correct.\rPlease check your screen saver password and try again.",
                 oldPasswordField);
        return;
    }
    ScramblePassword(newPassword, newPassword);
    // Both arrays hold passwordBufferSize chars, so the whole buffer fits, terminator included.
    std::memcpy(Setup().scrambledPassword, newPassword, passwordBufferSize);
    fw::DialogObject::Ok(message);
}

void PasswordChangeDialog::Complain(const char* text, int field)
{
    MessageBox(window, text, "Change Password", MB_OK | MB_ICONHAND);
    // MessageBox returns once dismissed, so the focus lands in the field afterwards.
    SetFocus(GetDlgItem(window, field));
}
