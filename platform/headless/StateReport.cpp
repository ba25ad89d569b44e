/*
 * Writes a text picture of the windows on screen, one line each, for the state report.
 * WriteWindowState walks the top-level windows from the top down and passes visible ones to
 * WriteTopLevel, which writes the window and then its direct children through WriteControl.
 * ControlKind turns class and style into a short word, and that word decides which details a
 * control's line gets. QuotedText keeps captions from breaking the line layout.
 */
#include "platform/headless/StateReport.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "platform/base/AsciiText.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

std::string StaticKind(DWORD style)
{
    // The low five bits hold one number, not separate flags, so they are cut out and compared
    // whole. Without the mask, bits such as WS_VISIBLE would make the tests fail.
    DWORD type = style & 0x1F;
    if (type == SS_ICON) return "icon";
    // The filled rectangles and frames have consecutive type numbers, so one range covers them.
    if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) return "frame";
    return "static";
}

std::string ButtonKind(DWORD style)
{
    switch (style & 0xF) {
    case BS_DEFPUSHBUTTON: return "defbutton";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return "check";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return "radio";
    case BS_GROUPBOX: return "group";
    // Plain push buttons end here, and so do types without a case of their own, such as
    // owner-drawn buttons.
    default: return "button";
    }
}

std::string ClassNameOf(HWND window)
{
    // Starts zeroed, so a call that writes nothing gives an empty name.
    char name[256] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window)
{
    int length = GetWindowTextLength(window);
    if (length <= 0) return {};
    // The length leaves out the closing zero: a text of 5 needs 6 bytes, and the call below is
    // told 6.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(window, text.data(), length + 1);
    // Uses the count really copied, since the length asked for beforehand may be larger than the
    // text.
    return std::string(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string RectText(HWND window)
{
    RECT r {};
    // Gives screen coordinates, for children too. A 100x50 window at 10,20 is written as
    // 10,20,110,70.
    GetWindowRect(window, &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void WriteCheckState(std::ostream& out, HWND control)
{
    LRESULT check = SendMessage(control, BM_GETCHECK, 0, 0);
    out << (check == BST_CHECKED ? " checked" : check == BST_UNCHECKED ? " unchecked" : " indeterminate");
}

void WriteSelection(std::ostream& out, HWND control)
{
    LRESULT selection = SendMessage(control, CB_GETCURSEL, 0, 0);
    if (selection == CB_ERR) {
        out << " sel none";
    } else {
        out << " sel " << selection;
    }
}

void WriteControl(std::ostream& out, HWND control)
{
    std::string className = ClassNameOf(control);
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    std::string kind = ControlKind(className, style);
    std::string text = TextOf(control);
    // Must come before the line is written. The stars hide the password but still show its length.
    if (kind == "password") text.assign(text.size(), '*');

    out << "  control " << GetDlgCtrlID(control) << ' ' << kind << ' ' << RectText(control) << ' ' << QuotedText(text);
    if (kind == "radio" || kind == "check") WriteCheckState(out, control);
    if (kind == "combo") WriteSelection(out, control);
    if (GetFocus() == control) out << " focus";
    if (!IsWindowEnabled(control)) out << " disabled";
    if (!IsWindowVisible(control)) out << " hidden";
    if (kind == "other") out << " class " << QuotedText(className);
    out << '\n';
}

void WriteTopLevel(std::ostream& out, HWND window)
{
    out << "window " << QuotedText(ClassNameOf(window)) << ' ' << RectText(window) << ' ' << QuotedText(TextOf(window));
    if (GetActiveWindow() == window) out << " active";
    if (GetFocus() == window) out << " focus";
    if (!IsWindowEnabled(window)) out << " disabled";
    if (static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE)) & WS_EX_TOPMOST) out << " topmost";
    out << '\n';
    // Takes direct children only, and hidden ones as well, which WriteControl marks.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WriteControl(out, child);
    }
}

}  // namespace

void WriteWindowState(std::ostream& out)
{
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window)) WriteTopLevel(out, window);
    }
}

std::string ControlKind(std::string_view className, DWORD style)
{
    // The class is settled before the style is read, because the same low bits mean different
    // things to different classes.
    if (EqualsIgnoringAsciiCase(className, "Static")) return StaticKind(style);
    if (EqualsIgnoringAsciiCase(className, "Edit")) return (style & ES_PASSWORD) ? "password" : "edit";
    if (EqualsIgnoringAsciiCase(className, "Button")) return ButtonKind(style);
    if (EqualsIgnoringAsciiCase(className, "ComboBox")) return "combo";
    return "other";
}

std::string QuotedText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            // Two digits are always written: a line feed becomes \x0A, so a caption of several
            // lines stays on one line of the report.
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace platform
