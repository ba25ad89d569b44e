#pragma once
// The system's standard dialog class, whose window procedure is DefDlgProc.
// It is registered on first use, since the platform forgets its classes
// whenever it stops.

#include "platform/win/WinTypes.h"

namespace platform {

inline constexpr const char* kDialogClassName = "#32770";

// Registers the class if the running platform does not have it yet. False
// when the registration was refused.
bool EnsureDialogClass();

// Whether the window belongs to the dialog class.
bool IsDialogWindow(HWND window);

}  // namespace platform
