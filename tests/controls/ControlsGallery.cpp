// controls_gallery FILE.png: the program's dialogs drawn with the standard
// controls on a virtual screen, the setup dialog's colour list open, written
// as a PNG to look at. Not a test: a picture for the eye.

#include <cstdio>
#include <string>

#include "platform/controls/ControlWindow.h"
#include "platform/headless/PngWriter.h"
#include "platform/system/Platform.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"
#include "resources/ProgramResources.h"
#include "tests/support/FakeDisplay.h"

namespace {

// The colours are added in this order with their values as item data, so index 8, the one
// FillSetup selects, is RGB(0, 255, 0).
constexpr COLORREF paletteColours[] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),    RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(0, 255, 0),     RGB(255, 0, 0),     RGB(255, 255, 0),  RGB(0, 0, 255),
    RGB(255, 0, 255), RGB(0, 255, 255),   RGB(255, 255, 255), RGB(128, 128, 128), RGB(200, 120, 40),
};

// The setup dialog's owner drawing, and OK/Cancel doing nothing here.
INT_PTR GalleryProcedure(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    }
    // WM_INITDIALOG gets TRUE, which leaves the first focus to the dialog manager; other messages
    // get FALSE and so their default handling.
    if (message != WM_DRAWITEM) return message == WM_INITDIALOG;
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    RECT rect = draw->rcItem;
    if ((draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        // The entry's item data is the colour itself, because FillSetup passes a COLORREF where a
        // text list would take a string.
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(draw->itemData));
        FillRect(draw->hDC, &rect, brush);
        DeleteObject(brush);
    }
    if ((draw->itemState & (ODS_FOCUS | ODS_SELECTED)) != 0) {
        // The focus frame is inset so a rim of the swatch stays visible: an entry 16 high gets a
        // frame 12 high.
        InflateRect(&rect, -2, -2);
        DrawFocusRect(draw->hDC, &rect);
    }
    return TRUE;
}

HWND Show(const char* name, int x, int y)
{
    HWND dialog = CreateDialogParam(GetProgramInstance(), name, nullptr, GalleryProcedure, 0);
    if (dialog == nullptr) return nullptr;
    // SWP_NOSIZE makes the two zero sizes ignored, so the dialog keeps the size its template gave
    // it.
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

void Pump()
{
    MSG msg {};
    // PeekMessage returns at once when nothing is waiting, so this ends after the pending paints
    // instead of blocking as GetMessage would.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void FillSetup(HWND setup)
{
    for (COLORREF colour : paletteColours) SendDlgItemMessage(setup, 107, CB_ADDSTRING, 0, static_cast<LPARAM>(colour));
    SendDlgItemMessage(setup, 107, CB_SETCURSEL, 8, 0);
    // The last argument is the button to check and the two before it bound the group: 122 is set
    // and 121 cleared.
    CheckRadioButton(setup, 121, 122, 122);
    CheckRadioButton(setup, 124, 125, 124);
    CheckDlgButton(setup, 104, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: controls_gallery FILE.png\n");
        return 2;
    }
    testsupport::FakeDisplay backend(780, 640);
    // Templates and control classes are both looked up by name when a dialog is created, so both
    // must be in place before the first Show.
    InstallProgramResources();
    platform::StartPlatform(backend);
    platform::RegisterStandardControls();

    HWND typePassword = Show("TYPEPWD", 420, 20);
    SendDlgItemMessage(typePassword, 107, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("secret"));
    HWND changePassword = Show("CHPWD", 420, 210);
    SendDlgItemMessage(changePassword, 104, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("old"));
    Show("ABOUT", 420, 380);
    Show("CHPWD2", 20, 420);
    HWND second = Show("SETUP", 20, 220);
    FillSetup(second);
    SetFocus(GetDlgItem(second, 121));
    // The dialog with the open list comes last, since a combo box that loses the focus closes its
    // list.
    HWND setup = Show("SETUP", 20, 20);
    FillSetup(setup);
    SetFocus(GetDlgItem(setup, 107));
    SendDlgItemMessage(setup, 107, CB_SHOWDROPDOWN, TRUE, 0);
    // The dialogs paint here, before the screen is read for the picture.
    Pump();

    // An empty string means the file was written; otherwise it holds the reason, printed before
    // exit code 1.
    std::string error = platform::WritePng(argv[1], backend.Screen());
    platform::StopPlatform();
    if (!error.empty()) {
        std::fprintf(stderr, "controls_gallery: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
