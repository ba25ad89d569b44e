/*
 * Runs a small window program whose behaviour is simple enough to predict pixel by pixel and tick
 * by tick. ProbeMain clears the shared record, decides by the command line whether to return at
 * once, ask a question or open the window, and then pumps messages until the window is destroyed.
 * ProbeProcedure answers these messages by painting, drawing on a timer and quitting, and DrawTick
 * notes what it saw in the record. The record outlives the run, so a caller reads it through
 * LastProbeRun afterwards.
 */
#include "ProbeProgram.h"

#include <cstdlib>
#include <cstring>

#include "platform/backend/DisplayBackend.h"
#include "platform/base/TimeOfDay.h"
#include "platform/win/WinApi.h"

namespace probe {
namespace {

// Shared by ProbeMain and DrawTick. It stays as the last run left it until the next ProbeMain
// clears it.
ProbeRecord record;
// Carries the number from the command line to WM_DESTROY, which has no other way to get at it.
int exitCode = 0;

// BeginPaint also marks the window's damaged area as valid. Without that call the system would
// keep sending WM_PAINT.
void PaintRed(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &client, red);
    DeleteObject(red);
    EndPaint(window, &paint);
}

// Draws straight into the window outside WM_PAINT, so the green line lies over the red until the
// next paint. The device context must be released again on each tick.
void DrawTick(HWND window)
{
    HDC dc = GetDC(window);
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HGDIOBJ previous = SelectObject(dc, green);
    POINT points[] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    // Polyline leaves out its last point: (10, 9) turns green, while (10, 10) keeps the red below
    // it.
    Polyline(dc, points, 3);
    // The old pen has to go back first, since a pen that is still selected into a device context
    // must not be deleted.
    SelectObject(dc, previous);
    DeleteObject(green);
    ReleaseDC(window, dc);
    ++record.ticks;
    record.lastTickTime = static_cast<unsigned>(platform::ActiveBackend()->NowMs());
    record.lastTickClock = platform::CurrentTimeOfDay();
}

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The timer starts when the window is created, so ticks fall due 50, 100, 150 ms later and so
    // on.
    case WM_CREATE: SetTimer(window, 1, 50, nullptr); return 0;
    case WM_PAINT: PaintRed(window); return 0;
    case WM_TIMER: DrawTick(window); return 0;
    case WM_CHAR:
        if (wParam == 'q') DestroyWindow(window);
        return 0;
    // Posts the quit message that ends the loop in ProbeMain. Its wParam carries the exit code,
    // which becomes the program's result.
    case WM_DESTROY:
        KillTimer(window, 1);
        PostQuitMessage(exitCode);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void RegisterProbeClass(const char* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetProgramInstance();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
}

HWND CreateProbeWindow()
{
    RegisterProbeClass("HeadlessProbe", ProbeProcedure, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // With the default procedure and no background brush, the child paints nothing of its own.
    RegisterProbeClass("ProbeChild", DefWindowProc, nullptr);
    // A popup without border or caption has a client area as large as the window, so client (0, 0)
    // lies at (20, 10) on the screen. WS_VISIBLE is missing on purpose of order: the window
    // appears when ProbeMain calls ShowWindow.
    HWND window = CreateWindowEx(0, "HeadlessProbe", "Probe", WS_POPUP, 20, 10, 100, 60, nullptr, nullptr,
                                 GetProgramInstance(), nullptr);
    CreateWindowEx(0, "ProbeChild", "child", WS_CHILD | WS_VISIBLE, 50, 30, 20, 10, window,
                   reinterpret_cast<HMENU>(std::uintptr_t { 42 }), GetProgramInstance(), nullptr);
    return window;
}

// Gives each control the same size of 40x12. For a child window the menu parameter holds the
// control's id, hence the cast from a number to HMENU.
HWND AddControl(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int id)
{
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, 40, 12, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), GetProgramInstance(), nullptr);
}

// One control of each kind, in states the report must show.
void AddControls(HWND window)
{
    AddControl(window, "STATIC", "&Name:", SS_LEFT, 0, 0, 10);
    // AddControl creates controls visible, so this one is hidden afterwards.
    ShowWindow(AddControl(window, "STATIC", "gone", SS_LEFT, 0, 12, 11), SW_HIDE);
    AddControl(window, "STATIC", "", SS_BLACKFRAME, 0, 24, 12);
    HWND edit = AddControl(window, "EDIT", "say \"hi\"", WS_TABSTOP, 50, 0, 20);
    AddControl(window, "EDIT", "secret", ES_PASSWORD | WS_TABSTOP, 50, 12, 21);
    SendMessage(AddControl(window, "BUTTON", "&Check", BS_AUTOCHECKBOX, 0, 36, 30), BM_SETCHECK, BST_CHECKED, 0);
    // WS_GROUP starts a new radio group here. "&Two" below has no such style and therefore belongs
    // to the same group.
    SendMessage(AddControl(window, "BUTTON", "&One", BS_AUTORADIOBUTTON | WS_GROUP, 0, 48, 31), BM_SETCHECK,
                BST_CHECKED, 0);
    AddControl(window, "BUTTON", "&Two", BS_AUTORADIOBUTTON, 40, 48, 32);
    AddControl(window, "BUTTON", "Group", BS_GROUPBOX, 0, 60, 33);
    AddControl(window, "BUTTON", "OK", BS_DEFPUSHBUTTON, 50, 24, IDOK);
    EnableWindow(AddControl(window, "BUTTON", "Cancel", BS_PUSHBUTTON, 50, 36, IDCANCEL), FALSE);
    HWND chosen = AddControl(window, "COMBOBOX", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS, 50, 48, 40);
    SendMessage(chosen, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    SendMessage(chosen, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
    // Selections count from 0, so 1 picks "b". The second combo box stays empty and shows the
    // state without a selection.
    SendMessage(chosen, CB_SETCURSEL, 1, 0);
    AddControl(window, "COMBOBOX", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS, 50, 60, 41);
    SetFocus(edit);
}

}  // namespace

int ProbeMain(const char* commandLine)
{
    // Cleared before any early return, so that ticks or a folder from an earlier run cannot show
    // up in this one.
    record = {};
    record.commandLine = commandLine;
    if (const char* dir = std::getenv("POLYDRA_PROFILE_DIR")) record.profileDir = dir;
    // The 7 is the length of "return " with its space, so "return 5" hands "5" to atoi.
    if (std::strncmp(commandLine, "return ", 7) == 0) return std::atoi(commandLine + 7);
    if (std::strcmp(commandLine, "ask") == 0) {
        InitTask();
        return MessageBox(nullptr, "Go on?", "Probe", MB_OKCANCEL | MB_ICONQUESTION);
    }
    // Must be set before the window exists, as WM_DESTROY reads it. Text without a leading number,
    // such as "controls", gives 0.
    exitCode = std::atoi(commandLine);

    InitTask();
    HWND window = CreateProbeWindow();
    if (std::strcmp(commandLine, "controls") == 0) AddControls(window);
    ShowWindow(window, GetStartupShowCommand());
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Turns key presses into the WM_CHAR messages that the 'q' check in ProbeProcedure waits
        // for.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returned 0 for WM_QUIT, and that message's wParam is the number given to
    // PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

// Gives a reference to the one shared record, so the next run changes what an earlier caller still
// holds. Copy a value that must last longer.
const ProbeRecord& LastProbeRun()
{
    return record;
}

}  // namespace probe
