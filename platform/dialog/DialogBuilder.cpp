/*
 * Turns a dialog template into a live window in a fixed sequence: hidden frame, stored state,
 * controls, WM_INITDIALOG, then showing. Build runs the steps, and the later ones read the font
 * and record the default button's id in the DialogState kept for the window. Frame and controls
 * are measured in dialog units of the same font, which keeps them in proportion. Messages sent
 * along the way can destroy the dialog, so IsWindow is asked again between steps.
 */
#include "platform/dialog/DialogBuilder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogFocus.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/gdi/GdiTable.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowMetrics.h"

namespace platform {
namespace {

DialogUnits UnitsOf(const Font* font)
{
    // Without a font the default base of 8 by 16 applies, so 40 units across become 40 * 8 / 4 =
    // 80 pixels.
    return font != nullptr ? DialogUnits::Of(*font) : DialogUnits {};
}

DWORD FrameExStyle(DWORD style)
{
    return (style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
}

// A child dialog lies in its parent's client area; any other in the screen,
// relative to the owner's client area unless DS_ABSALIGN says otherwise.
Point PlacementOrigin(DWORD style, HWND owner)
{
    POINT origin { 0, 0 };
    if (owner != nullptr && (style & WS_CHILD) == 0 && (style & DS_ABSALIGN) == 0) ClientToScreen(owner, &origin);
    return { origin.x, origin.y };
}

// Moves a top-level rectangle so that as much of it as fits lies on the screen.
Rect KeptOnScreen(Rect rect)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The far edges are pulled in first and the near ones last, so a rectangle larger than the
    // screen keeps its top left corner visible. On a screen 800 pixels wide, 700 to 900 moves to
    // 600 to 800, while 0 to 1000 moves to -200 to 800 and then back to 0 to 1000.
    int dx = std::min(0, screenWidth - rect.right);
    int dy = std::min(0, screenHeight - rect.bottom);
    rect = rect.Offset(dx, dy);
    return rect.Offset(std::max(0, -rect.left), std::max(0, -rect.top));
}

bool IsIconStatic(const DialogItemTemplate& item)
{
    return item.className == "STATIC" && (item.style & 0x1F) == SS_ICON;
}

bool IsDefaultButton(const DialogItemTemplate& item)
{
    return item.className == "BUTTON" && (item.style & 0xF) == BS_DEFPUSHBUTTON;
}

}  // namespace

DialogUnits DialogUnits::Of(const Font& font)
{
    // At least one pixel each way; a base of zero would collapse every size to nothing.
    return { std::max(1, font.AverageCharWidth()), std::max(1, font.Height()) };
}

const Font* DialogFontOf(const DialogTemplate& dialogTemplate)
{
    // A face that cannot be found is no error: the dialog falls back to the system font and is
    // measured with that.
    if ((dialogTemplate.style & DS_SETFONT) != 0 && dialogTemplate.font.has_value()) {
        const Font* font = Font::Find(dialogTemplate.font->faceName, dialogTemplate.font->pointSize);
        if (font != nullptr) return font;
    }
    return Font::System();
}

HFONT FontHandleOf(const Font* font)
{
    return font != nullptr ? FontHandleFor(font) : GetStockObject(SYSTEM_FONT);
}

HWND DialogBuilder::Build(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    if (owner != nullptr && !IsWindow(owner)) return nullptr;
    if (!EnsureDialogClass()) return nullptr;
    HWND dialog = MakeFrame(dialogTemplate, owner);
    if (dialog == nullptr) return nullptr;

    // The state is made only after the frame, so messages sent during CreateWindowEx come before
    // the procedure is recorded.
    DialogState& state = DialogStates::Create(dialog);
    state.procedure = procedure;
    state.font = DialogFontOf(dialogTemplate);
    state.fontHandle = FontHandleOf(state.font);
    if ((dialogTemplate.style & DS_SETFONT) != 0) {
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.fontHandle), FALSE);
    }
    if (!IsWindow(dialog) || !MakeControls(dialog, dialogTemplate)) {
        // Destroying the frame also destroys the controls made so far, so a failed build leaves no
        // partial dialog behind.
        if (IsWindow(dialog)) DestroyWindow(dialog);
        return nullptr;
    }
    Initialise(dialog, initParam);
    if (!IsWindow(dialog)) return nullptr;
    if ((dialogTemplate.style & WS_VISIBLE) != 0) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

HWND DialogBuilder::MakeFrame(const DialogTemplate& dialogTemplate, HWND owner)
{
    // WS_VISIBLE is held back here; Build acts on it once the controls exist and WM_INITDIALOG has
    // run.
    const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    const DWORD exStyle = FrameExStyle(style);
    const bool child = (style & WS_CHILD) != 0;
    DialogUnits units = UnitsOf(DialogFontOf(dialogTemplate));
    Rect client = units.ToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
    Rect window = FrameMetrics::For(style, exStyle, child).WindowFor(client.Offset(-client.left, -client.top));
    Point origin = PlacementOrigin(style, owner);
    // Takes out the frame's own offset, so the outer corner, not the client area's, lands on the
    // template position. With window.left -3, client.left 20 and origin.x 100 the shift is 123 and
    // the left edge ends at 120.
    Rect placed = window.Offset(client.left - window.left + origin.x, client.top - window.top + origin.y);
    if (!child) placed = KeptOnScreen(placed);
    return CreateWindowEx(exStyle, dialogClassName, dialogTemplate.caption.c_str(), style, placed.left, placed.top,
                          placed.Width(), placed.Height(), owner, nullptr, GetProgramInstance(), nullptr);
}

bool DialogBuilder::MakeControls(HWND dialog, const DialogTemplate& dialogTemplate)
{
    DialogState* state = DialogStates::Find(dialog);
    if (state == nullptr) return false;
    const DialogUnits units = UnitsOf(state->font);
    const HFONT font = state->fontHandle;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        Rect r = units.ToPixels(item.x, item.y, item.cx, item.cy);
        std::string text = IsIconStatic(item) ? item.IconName().Describe() : item.text;
        HMENU id = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id));
        HWND control = CreateWindowEx(0, item.className.c_str(), text.c_str(), item.style | WS_CHILD, r.left, r.top,
                                      r.Width(), r.Height(), dialog, id, GetProgramInstance(), nullptr);
        if (control == nullptr || !IsWindow(dialog)) return false;
        // Each control goes below the ones before it, so the child list keeps template order.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Making the control and sending it WM_SETFONT can run code that destroys the dialog, so
        // the state is looked up afresh rather than reached through the earlier pointer.
        state = DialogStates::Find(dialog);
        if (state == nullptr) return false;
        // 0 stands for no default yet, so the first default button in the template wins.
        if (state->defaultId == 0 && IsDefaultButton(item)) state->defaultId = item.id;
    }
    return true;
}

void DialogBuilder::Initialise(HWND dialog, LPARAM initParam)
{
    HWND firstTabStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT chooseFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
    // FALSE means the procedure has placed the focus itself. Otherwise the first tab stop is
    // looked up again, since the procedure may have hidden or disabled controls meanwhile.
    if (!IsWindow(dialog) || chooseFocus == FALSE) return;
    DialogFocus::MoveTo(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE));
}

}  // namespace platform

// A modeless dialog from the program's templates: it lives until it is destroyed.
HWND CreateDialogParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    const platform::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(templateName);
    if (dialogTemplate == nullptr) return nullptr;
    return platform::DialogBuilder::Build(*dialogTemplate, owner, procedure, initParam);
}
