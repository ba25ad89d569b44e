#pragma once
// On Windows the system's calls stand where platform/win/WinApi.h stands. The
// program's interface differs from them in a few calls, which the glue provides
// under the same names:
//  - GetCommandLine gives the arguments only, turned from the screen saver
//    conventions of Windows (/s, /c:HWND, /p HWND, none) into the program's;
//  - the profile calls take a file name without a folder ("CONTROL.INI") and
//    use %APPDATA%\Polydra\ for it through the system's own profile calls;
//    GetWindowsDirectory gives that folder;
//  - task start-up, the window's user data and the profile batch;
//  - for /c:HWND, the setup dialog's owner; for the preview, the saver window's creation and size, the DC it
//    draws through, the pointer and the screen size.

#include "platform/win/WinTypes.h"

#undef GetCommandLine
#undef GetPrivateProfileString
#undef GetPrivateProfileInt
#undef WritePrivateProfileString
#undef GetWindowsDirectory

// Task start-up: nothing to do on the system. Returns TRUE.
BOOL InitTask();
HINSTANCE GetProgramInstance();

// The per-window pointer of a framework object (GWLP_USERDATA).
void* GetWindowUserData(HWND window);
void SetWindowUserData(HWND window, void* data);

// The program's command line, after WinMain has set it from the system's.
const char* GetCommandLine();
int GetStartupShowCommand();

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int bufferSize,
                            const char* fileName);
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// Until CommitProfileBatch, writes to the file are collected; the commit writes
// them in order and fails when one of them failed.
BOOL BeginProfileBatch(const char* fileName);
BOOL CommitProfileBatch(const char* fileName);

// The folder of the profile files, %APPDATA%\Polydra, without a trailing '\'.
UINT GetWindowsDirectory(char* buffer, UINT size);

// The setup dialog's owner (windows/SetupOwner.h).
#include "windows/SetupOwner.h"
#undef CreateDialogParam
#define CreateDialogParam CreateProgramDialogParam

// The preview's own window and screen size (windows/PreviewWindow.h).
#include "windows/PreviewWindow.h"
#undef CreateWindowEx
#define CreateWindowEx CreateProgramWindowEx
#define MoveWindow MoveProgramWindow
#define GetDC GetProgramDC
#define ReleaseDC ReleaseProgramDC
#define ShowCursor ShowProgramCursor
#define GetDeviceCaps ProgramDeviceCaps

#ifdef POLYDRA_GDI_TRACE
// The traced build: the program's drawing calls are logged (windows/GdiTrace.h).
#include "windows/GdiTrace.h"
#undef DispatchMessage
#define Polyline TracedPolyline
#define SetPixel TracedSetPixel
#define CreatePen TracedCreatePen
#define SelectObject TracedSelectObject
#undef GetDeviceCaps
#define GetDeviceCaps TracedGetDeviceCaps
#define DispatchMessage TracedDispatchMessage
#endif
