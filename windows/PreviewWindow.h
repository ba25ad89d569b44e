#pragma once
// The preview (/p HWND): the program runs as the saver, but its saver window
// is made a disabled child filling the given window, so it takes no input and
// goes with that window, and the screen it draws for is the child's size. The
// program's calls for these reach the glue through its WinApi.h.

#include <windows.h>

// Turns the preview on for the given host window (before the program runs).
void StartPreviewIn(HWND host);

HWND CreateProgramWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* createParams);
BOOL MoveProgramWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The DC the preview draws through: under Wine, for a host of another
// process, the host's own (see PreviewWindow.cpp).
HDC GetProgramDC(HWND window);
int ReleaseProgramDC(HWND window, HDC dc);
int ShowProgramCursor(BOOL show);
int ProgramDeviceCaps(HDC dc, int index);
