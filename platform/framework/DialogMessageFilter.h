#pragma once
// How the application's dialog keyboard step hands a message to the keyboard
// dialog: IsDialogMessage's shape. The dialog objects install IsDialogMessage
// here when they come to use it; the framework itself does not call the
// dialog manager, so it links without it. With no filter installed the step
// consumes nothing.

#include "platform/win/WinTypes.h"

namespace fw {

using DialogMessageFilter = BOOL (*)(HWND dialog, MSG* msg);

void SetDialogMessageFilter(DialogMessageFilter filter);
DialogMessageFilter CurrentDialogMessageFilter();

}  // namespace fw
