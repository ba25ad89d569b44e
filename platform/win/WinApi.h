#pragma once
// The Windows-like interface: the calls the program makes, under the system's
// names, with the behaviour the program relies on. Everything runs on the
// program's one thread.

#include "platform/win/WinTypes.h"

// The error code that the last failing call left (ERROR_SUCCESS when none has failed yet).
DWORD GetLastError();
void SetLastError(DWORD error);

// Task start-up: records the program's instance. Returns TRUE.
BOOL InitTask();
HINSTANCE GetProgramInstance();

// Window classes and windows.
BOOL RegisterClass(const WNDCLASS* windowClass);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* windowClass);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParams);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
HWND GetDesktopWindow();
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);  // nullptr: the topmost top-level window
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
void* GetWindowUserData(HWND window);  // per-window pointer for a framework object
void SetWindowUserData(HWND window, void* data);
int GetClassName(HWND window, char* buffer, int bufferSize);
int GetWindowText(HWND window, char* buffer, int bufferSize);
int GetWindowTextLength(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
int GetSystemMetrics(int index);

// Activation, focus and capture.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Messages.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);  // FALSE on WM_QUIT
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
short GetKeyState(int virtualKey);

// Timers.
UINT SetTimer(HWND window, UINT id, UINT periodMs, void* callback);
BOOL KillTimer(HWND window, UINT id);

// The pointer.
int ShowCursor(BOOL show);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(POINT* point);
HICON LoadIcon(HINSTANCE instance, const char* name);

// Device contexts and drawing.
HDC GetDC(HWND window);        // nullptr: the screen's context
HDC GetWindowDC(HWND window);  // nullptr: the screen's context
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);
HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL Polyline(HDC dc, const POINT* points, int count);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL PtInRect(const RECT* rect, POINT point);
void DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
COLORREF SetTextColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);

// Dialogs and dialog items.
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The program's start-up data, recorded by the program entry before InitTask.
const char* GetCommandLine();  // the arguments after the program's name, blank-separated
int GetStartupShowCommand();   // the show command for the main window (SW_SHOWNORMAL)

// Profile (INI) files under the system's names.
//
// Files are named without a directory ("CONTROL.INI") and live in $POLYDRA_PROFILE_DIR, else
// $XDG_CONFIG_HOME/polydra, else ~/.config/polydra. A name with a '/' in it, or "." or "..",
// is refused: reads give the default and writes fail. Section and key names match without
// regard to ASCII case; blanks around names and values are trimmed; values come back verbatim.
// The first of duplicate sections or keys counts. A UTF-8 byte-order mark at the start of a
// file is skipped when reading and kept when writing.
//
// Only a regular file of at most 1 MiB is read. A FIFO, a device, a folder or a larger file,
// a symbolic link (as the file or as the profile folder) that belongs to neither the user nor
// root, and a profile folder that others may write to and that is not sticky, all read as no
// file (the defaults), and a write to them fails. The user's own links are followed, and a
// write replaces the file the link leads to. A file read once and unchanged since is not read
// again.
//
// Every failing call leaves its reason for GetLastError: ERROR_FILE_READ_ONLY,
// ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_DISK_FULL, ERROR_BAD_FILE_TYPE (not a
// regular file), ERROR_FILE_TOO_LARGE, ERROR_CANT_ACCESS_FILE (another user's link, or a shared
// folder that is not sticky), ERROR_CANT_RESOLVE_FILENAME (a link to nothing),
// ERROR_PATH_NOT_FOUND (the folder cannot be made), ERROR_LOCK_VIOLATION (another program kept
// the file locked), ERROR_INVALID_PARAMETER (a name or value the file cannot hold).

// Copies the key's value, or defaultText where the file, section or key is missing, into buffer:
// at most bufferSize - 1 characters and a terminating NUL. Returns the characters copied.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int bufferSize,
                            const char* fileName);

// The leading decimal number of the key's value, with an optional sign (0 where the value
// starts with no number; saturated at the int range), or defaultValue where the key is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Sets the key's value, creating the file, section and key as needed and keeping every other
// byte of the file. The file is read, changed and replaced atomically under an advisory lock
// (flock on the profile folder), so that two programs writing at once lose nothing. A new file
// is readable by its owner only, and so is any file once it holds a non-empty "Password" key;
// other files keep their mode. FALSE when the write failed (the old file is then left as it
// was) or when a name or the value cannot be held in the file (a line break, a '=' in a key,
// a ']' in a section name). While a batch is open for the file, the write is only collected.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// Opens a batch for the file: until CommitProfileBatch, WritePrivateProfileString for that file
// name collects its change instead of writing it (and fails at once for a name or value the file
// cannot hold). Reads are not affected. Opening it again starts an empty batch.
BOOL BeginProfileBatch(const char* fileName);

// Writes the collected changes, in the order they were made, in one replacement of the file,
// and ends the batch. All or nothing: FALSE, with the file exactly as it was, when any collected
// write failed or the replacement did; GetLastError says why.
BOOL CommitProfileBatch(const char* fileName);

// The folder that holds the profile files (the first of the folders above that is known),
// without a trailing '/': at most size - 1 characters and a NUL. Returns its length, the size
// needed (with the NUL) when the buffer is too small, or 0 when no folder is known.
UINT GetWindowsDirectory(char* buffer, UINT size);
