#include "windows/PreviewWindow.h"

namespace {

HWND previewHost = nullptr;
HWND previewWindow = nullptr;
bool drawsThroughHost = false;

RECT HostArea()
{
    RECT area {};
    GetClientRect(previewHost, &area);
    return area;
}

bool RunsUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool IsOfOtherProcess(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process != GetCurrentProcessId();
}

}  // namespace

// Wine gives a child window whose parent belongs to another process no X
// drawable of its own, and what is drawn through the child's DC is lost. The
// preview fills its host, so there it draws through a DC of the host itself,
// which is not clipped by the preview lying over it; the pixels land at the
// same place. On Windows the preview's own DC is used.
void StartPreviewIn(HWND host)
{
    previewHost = host;
    drawsThroughHost = RunsUnderWine() && IsOfOtherProcess(host);
}

// The program's one top-level popup, the saver window, becomes the preview.
HWND CreateProgramWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* createParams)
{
    bool isSaverWindow = previewHost != nullptr && previewWindow == nullptr && parent == nullptr && (style & WS_POPUP);
    if (!isSaverWindow)
        return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                               createParams);
    RECT area = HostArea();
    previewWindow = CreateWindowExA(0, className, windowName, (style & ~WS_POPUP) | WS_CHILD | WS_DISABLED, 0, 0,
                                    area.right, area.bottom, previewHost, nullptr, instance, createParams);
    return previewWindow;
}

// The saver window moves itself over the desktop while it is being made.
BOOL MoveProgramWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    if (previewHost != nullptr && GetAncestor(window, GA_PARENT) == previewHost) {
        RECT area = HostArea();
        return MoveWindow(window, 0, 0, area.right, area.bottom, repaint);
    }
    return MoveWindow(window, x, y, width, height, repaint);
}

HDC GetProgramDC(HWND window)
{
    if (drawsThroughHost && window != nullptr && window == previewWindow)
        return GetDCEx(previewHost, nullptr, DCX_CACHE);
    return GetDC(window);
}

int ReleaseProgramDC(HWND window, HDC dc)
{
    return ReleaseDC(drawsThroughHost && window != nullptr && window == previewWindow ? previewHost : window, dc);
}

// The pointer stays as it is over a preview.
int ShowProgramCursor(BOOL show)
{
    return previewHost != nullptr ? (show ? 0 : -1) : ShowCursor(show);
}

int ProgramDeviceCaps(HDC dc, int index)
{
    if (previewHost != nullptr && (index == HORZRES || index == VERTRES)) {
        RECT area = HostArea();
        return index == HORZRES ? area.right : area.bottom;
    }
    return GetDeviceCaps(dc, index);
}
