// Making dialogs from the program's templates: modeless ones that live until
// they are destroyed, and modal ones that run until EndDialog.

#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogClass.h"
#include "platform/dialog/DialogState.h"
#include "platform/dialog/ModalDialog.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/win/WinApi.h"

// The same as CreateDialogParam with 0 as the value that WM_INITDIALOG receives.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure)
{
    return CreateDialogParam(instance, templateName, owner, procedure, 0);
}

// The instance is ignored, as templates are looked up by name alone; an unknown name gives
// nullptr.
HWND CreateDialogParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    const platform::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(templateName);
    if (dialogTemplate == nullptr) return nullptr;
    return platform::DialogBuilder::Build(*dialogTemplate, owner, procedure, initParam);
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure)
{
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

int DialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    const platform::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(templateName);
    // -1 tells a missing template apart from a result of 0 passed to EndDialog.
    if (dialogTemplate == nullptr) return -1;
    return platform::ModalDialog::Run(*dialogTemplate, owner, procedure, initParam);
}

// Only records the end and its result; the window is not destroyed here. A second call overwrites
// the first result.
BOOL EndDialog(HWND dialog, int result)
{
    if (!platform::IsDialogWindow(dialog)) return FALSE;
    platform::DialogState* state = platform::DialogStates::Find(dialog);
    if (state == nullptr) return FALSE;
    state->ended = true;
    state->result = result;
    // A modal run also gets the result through its own pointer, apart from the dialog's state.
    // Without a run the pointer is null and only the state is marked.
    if (state->modalRun != nullptr) *state->modalRun = { true, result };
    return TRUE;
}
