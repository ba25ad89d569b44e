/*
 * Registers the dialog window class on demand and recognises its windows by class name, with a
 * window procedure that hands every message to DefDlgProc.
 */
#include "platform/dialog/DialogClass.h"

#include <cstring>
#include <strings.h>

#include "platform/win/WinApi.h"

namespace platform {
namespace {

LRESULT DialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(dialog, message, wParam, lParam);
}

}  // namespace

bool EnsureDialogClass()
{
    WNDCLASS existing {};
    // Asking first makes repeated calls harmless, as registering a name twice fails.
    if (GetClassInfo(nullptr, kDialogClassName, &existing)) return true;
    WNDCLASS dialogClass {};
    dialogClass.style = CS_SAVEBITS;
    dialogClass.lpfnWndProc = &DialogWindowProcedure;
    dialogClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    dialogClass.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    dialogClass.lpszClassName = kDialogClassName;
    return RegisterClass(&dialogClass) != FALSE;
}

bool IsDialogWindow(HWND window)
{
    // Null and destroyed handles answer false before the class name is read.
    if (window == nullptr || !IsWindow(window)) return false;
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    return strcasecmp(name, kDialogClassName) == 0;
}

}  // namespace platform
