#include "windows/SetupOwner.h"

namespace {

HWND setupOwner = nullptr;

}  // namespace

void SetSetupOwner(HWND owner)
{
    setupOwner = owner;
}

// Only the first dialog without an owner, the main one, takes it.
HWND CreateProgramDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                              LPARAM initParam)
{
    if (owner == nullptr && setupOwner != nullptr && IsWindow(setupOwner)) {
        owner = setupOwner;
        setupOwner = nullptr;
    }
    return CreateDialogParamA(instance, templateName, owner, procedure, initParam);
}
