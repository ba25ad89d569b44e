/*
 * Runs modal dialogs by linking a ModalRun on Run's stack to the dialog's state. EndDialog writes
 * the result through that link and destroys nothing; Loop notices the ended flag and returns, and
 * Run then restores the owner and destroys the window. DialogBoxParam only looks up the template
 * before it enters Run.
 */
#include "platform/dialog/ModalDialog.h"

#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

namespace platform {

int ModalDialog::Run(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    // Disabling a child window would leave the rest of its top-level window open to input.
    owner = TopLevelOf(owner);
    if (owner != nullptr && !IsWindow(owner)) return -1;
    HWND dialog = DialogBuilder::Build(dialogTemplate, owner, procedure, initParam);
    if (dialog == nullptr) return -1;

    ModalRun run;
    if (DialogState* state = DialogStates::Find(dialog)) {
        state->modalRun = &run;
        // The procedure can call EndDialog before the run is linked; the result then waits in the
        // state, and the dialog is never shown.
        if (state->ended) run = { true, state->result };  // ended while it initialised
    }
    // Only an owner that was enabled is enabled again afterwards, so a nested dialog does not wake
    // a window that an outer one has disabled.
    const bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    if (!run.ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        Loop(dialog);
    }

    // run dies with this call, so the state must not keep its address. The state is looked up
    // again because the window may have been destroyed in the loop.
    if (DialogState* state = DialogStates::Find(dialog)) state->modalRun = nullptr;
    // The owner is enabled before the dialog goes, since a disabled window is no fit target for
    // the activation handed over next.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (owner != nullptr && IsWindow(owner) && IsWindow(dialog) && GetActiveWindow() == dialog) SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return run.ended ? run.result : 0;
}

HWND ModalDialog::TopLevelOf(HWND window)
{
    // Stops at the first window without WS_CHILD; for a popup GetParent would give its owner,
    // which is a different window to disable.
    while (window != nullptr && IsWindow(window) && (DialogControls::StyleOf(window) & WS_CHILD) != 0) {
        window = GetParent(window);
    }
    return window;
}

void ModalDialog::Loop(HWND dialog)
{
    for (;;) {
        // Looked up on every turn, because a dispatched message may have destroyed the dialog and
        // its state.
        DialogState* state = DialogStates::Find(dialog);
        if (state == nullptr || state->modalRun == nullptr || state->modalRun->ended) return;
        MSG msg {};
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A session that is over has posted WM_QUIT; whoever took it ends too.
            if (TerminationExitCode().has_value()) return;
            // Input handled inside PeekMessage (a click on the close box) may
            // have ended the dialog without leaving a message behind.
            DialogState* now = DialogStates::Find(dialog);
            // Without this second check WaitMessage could block although the dialog is already
            // over.
            if (now == nullptr || now->modalRun == nullptr || now->modalRun->ended) return;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace platform

// A modal dialog from the program's templates: it runs until EndDialog.
int DialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    const platform::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(templateName);
    if (dialogTemplate == nullptr) return -1;
    return platform::ModalDialog::Run(*dialogTemplate, owner, procedure, initParam);
}

BOOL EndDialog(HWND dialog, int result)
{
    if (!platform::IsDialogWindow(dialog)) return FALSE;
    platform::DialogState* state = platform::DialogStates::Find(dialog);
    if (state == nullptr) return FALSE;
    // Kept in the state as well as in the run, for a dialog that ends before Run has linked the
    // two.
    state->ended = true;
    state->result = result;
    if (state->modalRun != nullptr) *state->modalRun = { true, result };
    return TRUE;
}
