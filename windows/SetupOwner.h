#pragma once
// /c:HWND: the setup dialog is owned by the window that asked for it. The
// program makes its main dialog without an owner; the glue gives it this one.

#include <windows.h>

void SetSetupOwner(HWND owner);

HWND CreateProgramDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                              LPARAM initParam);
