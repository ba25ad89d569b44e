/*
 * Moves the focus within a dialog and keeps two things in step with it: the control remembered in
 * DialogState for the next activation, and the button drawn as the default. MoveTo is the common
 * path, used by Restore as well. Save and Restore bracket a time when the dialog is inactive,
 * while the default id changes only through SetDefaultId here.
 */
#include "platform/dialog/DialogFocus.h"

#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/win/WinApi.h"

namespace platform {

void DialogFocus::MoveTo(HWND dialog, HWND control, bool selectText)
{
    if (control == nullptr) return;
    // Remembered even while the dialog is hidden, which is how Restore later finds the control.
    if (DialogState* state = DialogStates::Find(dialog)) state->savedFocus = control;
    // Must come before SetFocus, since it needs the control that is losing the focus.
    ShowDefault(dialog, GetFocus(), control);
    // A dialog that is not shown yet gets the focus when it is activated.
    if (!IsWindowVisible(dialog)) return;
    SetFocus(control);
    // Only controls that report DLGC_HASSETSEL get EM_SETSEL; 0 to -1 selects the whole text.
    if (selectText && (DialogControls::CodeOf(control) & DLGC_HASSETSEL) != 0) {
        SendMessage(control, EM_SETSEL, 0, -1);
    }
}

void DialogFocus::Save(HWND dialog)
{
    HWND focus = GetFocus();
    DialogState* state = DialogStates::Find(dialog);
    if (state != nullptr && DialogControls::ChildHolding(dialog, focus) != nullptr) state->savedFocus = focus;
}

void DialogFocus::Restore(HWND dialog)
{
    DialogState* state = DialogStates::Find(dialog);
    if (state == nullptr) return;
    HWND target = state->savedFocus;
    // The remembered control may since have been destroyed, moved out of the dialog, hidden or
    // disabled. For a nested window it is the dialog's own child around it that must be usable.
    if (target == nullptr || !IsWindow(target) || DialogControls::ChildHolding(dialog, target) == nullptr ||
        !DialogControls::IsUsable(DialogControls::ChildHolding(dialog, target))) {
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    }
    if (target != nullptr && GetFocus() != target) {
        // Without selecting text, so coming back to an edit field leaves its selection alone.
        MoveTo(dialog, target, false);
    } else if (target == nullptr && !DialogControls::Holds(dialog, GetFocus())) {
        SetFocus(dialog);
    }
}

int DialogFocus::DefaultId(HWND dialog)
{
    DialogState* state = DialogStates::Find(dialog);
    return state != nullptr ? state->defaultId : 0;
}

void DialogFocus::SetDefaultId(HWND dialog, int id)
{
    DialogState* state = DialogStates::Find(dialog);
    if (state == nullptr) return;
    HWND focus = GetFocus();
    bool buttonHasFocus = DialogControls::ChildHolding(dialog, focus) != nullptr && DialogControls::IsPushButton(focus);
    // Looked up before the id is overwritten, as the old button still has to lose its default
    // look.
    HWND oldDefault = state->defaultId != 0 ? GetDlgItem(dialog, state->defaultId) : nullptr;
    state->defaultId = id;
    if (buttonHasFocus) return;  // the focused button stays the one Enter presses
    if (oldDefault != nullptr && DialogControls::IsPushButton(oldDefault)) SetButtonStyle(oldDefault, BS_PUSHBUTTON);
    HWND newDefault = GetDlgItem(dialog, id);
    if (newDefault != nullptr && DialogControls::IsPushButton(newDefault)) SetButtonStyle(newDefault, BS_DEFPUSHBUTTON);
}

// A push button that takes the focus shows itself as the default; when the
// focus leaves the push buttons, the dialog's default button shows it again.
void DialogFocus::ShowDefault(HWND dialog, HWND oldFocus, HWND newFocus)
{
    HWND oldButton = DialogControls::ChildHolding(dialog, oldFocus) != nullptr && DialogControls::IsPushButton(oldFocus)
                         ? oldFocus
                         : nullptr;
    int defaultId = DefaultId(dialog);
    HWND defaultButton = defaultId != 0 ? GetDlgItem(dialog, defaultId) : nullptr;
    if (defaultButton != nullptr && !DialogControls::IsPushButton(defaultButton)) defaultButton = nullptr;

    // With OK as the default, moving from OK to Cancel makes OK plain and Cancel the default;
    // moving on to an edit field makes Cancel plain and gives OK the look back. The stored id
    // stays OK throughout.
    if (DialogControls::IsPushButton(newFocus)) {
        if (oldButton != nullptr && oldButton != newFocus) SetButtonStyle(oldButton, BS_PUSHBUTTON);
        if (defaultButton != nullptr && defaultButton != newFocus) SetButtonStyle(defaultButton, BS_PUSHBUTTON);
        SetButtonStyle(newFocus, BS_DEFPUSHBUTTON);
        return;
    }
    if (oldButton != nullptr && oldButton != defaultButton) SetButtonStyle(oldButton, BS_PUSHBUTTON);
    if (defaultButton != nullptr) SetButtonStyle(defaultButton, BS_DEFPUSHBUTTON);
}

void DialogFocus::SetButtonStyle(HWND button, DWORD buttonStyle)
{
    // A button that already has the style gets no message and so no needless redraw.
    if ((DialogControls::StyleOf(button) & 0xF) == buttonStyle) return;
    SendMessage(button, BM_SETSTYLE, buttonStyle, TRUE);
}

}  // namespace platform
