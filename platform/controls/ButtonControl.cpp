#include "platform/controls/ButtonControl.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AsciiText.h"
#include "platform/controls/ControlPainter.h"
#include "platform/controls/ControlText.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"

namespace platform {
namespace {

constexpr LRESULT statePushed = 0x0004;  // BM_GETSTATE
constexpr LRESULT stateFocus = 0x0008;

bool ArrowKeyDown()
{
    for (UINT key : { VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN }) {
        if (GetKeyState(static_cast<int>(key)) < 0) return true;
    }
    return false;
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

bool StartsGroup(HWND window)
{
    return (StyleOf(window) & WS_GROUP) != 0;
}

std::vector<HWND> SiblingsOf(HWND control)
{
    std::vector<HWND> siblings;
    HWND parent = GetParent(control);
    if (parent == nullptr) return { control };
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        siblings.push_back(child);
    }
    return siblings;
}

// The group a control belongs to among its parent's children, in their
// order: from the nearest control at or before it with WS_GROUP up to, not
// including, the next control with WS_GROUP.
std::vector<HWND> GroupAround(HWND control)
{
    std::vector<HWND> siblings = SiblingsOf(control);
    auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end()) return { control };
    auto first = at;
    while (first != siblings.begin() && !StartsGroup(*first)) --first;
    auto last = at + 1;
    while (last != siblings.end() && !StartsGroup(*last)) ++last;
    return { first, last };
}

// How each kind of button looks: push buttons with raised 3-D edges (a thick
// black border for the default one, sunken while pressed), check boxes with
// a tick, radio buttons with a dot, group boxes as an etched frame with their
// text in the top edge; a dotted focus rectangle around the focused button's
// text; greyed text when disabled.
struct ButtonFace {
    std::string text;
    DWORD kind = BS_PUSHBUTTON;  // the BS_ type
    int check = BST_UNCHECKED;   // 2: indeterminate
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
};

class ButtonLook {
public:
    ButtonLook(HDC dc, const RECT& client, HFONT font) : dc_(dc), client_(client), metrics_(font) {}

    void Paint(const ButtonFace& face) const;

    static constexpr int boxSize = 13;    // the check box's square
    static constexpr int radioSize = 12;  // the radio button's circle
    static constexpr int labelGap = 4;    // between the box or circle and the text

private:
    void PaintPushButton(const ButtonFace& face) const;
    void PaintCheckBox(const ButtonFace& face) const;
    void PaintRadioButton(const ButtonFace& face) const;
    void PaintGroupBox(const ButtonFace& face) const;
    // A label beside a box or circle: the text and, when focused, its focus rectangle.
    void PaintSideLabel(const ButtonFace& face, int left) const;
    RECT LabelBounds(const std::string& text, const RECT& area, UINT format) const;

    HDC dc_;
    RECT client_;
    ControlText metrics_;
};

constexpr UINT singleLine = DT_SINGLELINE | DT_VCENTER;

COLORREF TextColour(const ButtonFace& face)
{
    return face.enabled ? controlText : controlGrayText;
}

bool IsCheckKind(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

RECT Inset(RECT r, int by)
{
    return { r.left + by, r.top + by, r.right - by, r.bottom - by };
}

// The black border with its corner pixels left out, for a rounded look.
void PaintRoundedBorder(const ControlPainter& painter, const RECT& r)
{
    painter.HorizontalLine(r.left + 1, r.right - 1, r.top, Shade::Black);
    painter.HorizontalLine(r.left + 1, r.right - 1, r.bottom - 1, Shade::Black);
    painter.VerticalLine(r.left, r.top + 1, r.bottom - 1, Shade::Black);
    painter.VerticalLine(r.right - 1, r.top + 1, r.bottom - 1, Shade::Black);
}

// Raised: white above and left, a two-pixel shadow below and right;
// pressed: a one-pixel shadow above and left.
void PaintBevel(const ControlPainter& painter, const RECT& r, bool pushed)
{
    if (pushed) {
        painter.HorizontalLine(r.left, r.right, r.top, Shade::Shadow);
        painter.VerticalLine(r.left, r.top, r.bottom, Shade::Shadow);
        return;
    }
    painter.HorizontalLine(r.left, r.right - 1, r.top, Shade::White);
    painter.VerticalLine(r.left, r.top, r.bottom - 1, Shade::White);
    for (int i = 0; i < 2; ++i) {
        painter.HorizontalLine(r.left + i, r.right, r.bottom - 1 - i, Shade::Shadow);
        painter.VerticalLine(r.right - 1 - i, r.top + i, r.bottom, Shade::Shadow);
    }
}

void ButtonLook::Paint(const ButtonFace& face) const
{
    if (face.kind == BS_GROUPBOX) {
        PaintGroupBox(face);
    } else if (IsCheckKind(face.kind)) {
        PaintCheckBox(face);
    } else if (IsRadioKind(face.kind)) {
        PaintRadioButton(face);
    } else {
        PaintPushButton(face);
    }
}

// Where a label's text lies when drawn into area with format, one pixel
// larger on every side for the focus rectangle, kept inside the button.
RECT ButtonLook::LabelBounds(const std::string& text, const RECT& area, UINT format) const
{
    const int width = metrics_.LabelWidth(text);
    const int height = metrics_.Height();
    int left = area.left;
    if ((format & DT_CENTER) != 0) left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    RECT bounds { left - 1, top - 1, left + width + 1, top + height + 1 };
    return { std::max(bounds.left, client_.left), std::max(bounds.top, client_.top),
             std::min(bounds.right, client_.right), std::min(bounds.bottom, client_.bottom) };
}

void ButtonLook::PaintPushButton(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    painter.Fill(client_, Shade::Face);
    PaintRoundedBorder(painter, client_);
    RECT inside = Inset(client_, 1);
    if (face.kind == BS_DEFPUSHBUTTON) {
        painter.Frame(inside, Shade::Black);
        inside = Inset(inside, 1);
    }
    PaintBevel(painter, inside, face.pushed);
    RECT label = Inset(inside, 2);
    if (face.pushed) OffsetRect(&label, 1, 1);
    painter.Text(face.text, label, singleLine | DT_CENTER, TextColour(face));
    if (face.focused) painter.FocusRect(LabelBounds(face.text, label, DT_CENTER));
}

void ButtonLook::PaintSideLabel(const ButtonFace& face, int left) const
{
    ControlPainter painter(dc_);
    RECT label { left, client_.top, client_.right, client_.bottom };
    painter.Text(face.text, label, singleLine | DT_LEFT, TextColour(face));
    if (face.focused) painter.FocusRect(LabelBounds(face.text, label, DT_LEFT));
}

void ButtonLook::PaintCheckBox(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    painter.Fill(client_, Shade::Face);
    const int top = (client_.bottom - boxSize) / 2;
    const RECT box { 0, top, boxSize, top + boxSize };
    painter.Fill(box, face.pushed || !face.enabled ? Shade::Face : Shade::White);
    painter.Frame(box, face.enabled ? Shade::Black : Shade::Shadow);
    const Shade mark = face.check == 2 || !face.enabled ? Shade::Shadow : Shade::Black;
    if (face.check != BST_UNCHECKED) {
        painter.Picture(3, top + 3, { "......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...." },
                        { { 'x', mark } });
    }
    PaintSideLabel(face, boxSize + labelGap);
}

void ButtonLook::PaintRadioButton(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    painter.Fill(client_, Shade::Face);
    const int top = (client_.bottom - radioSize) / 2;
    const Shade ring = face.enabled ? Shade::Black : Shade::Shadow;
    const Shade inside = face.pushed || !face.enabled ? Shade::Face : Shade::White;
    painter.Picture(0, top,
                    { "    ####    ", "  ##....##  ", " #........# ", " #........# ", "#..........#", "#..........#",
                      "#..........#", "#..........#", " #........# ", " #........# ", "  ##....##  ", "    ####    " },
                    { { '#', ring }, { '.', inside } });
    if (face.check == BST_CHECKED) {
        painter.Picture(4, top + 4, { " oo ", "oooo", "oooo", " oo " }, { { 'o', ring } });
    }
    PaintSideLabel(face, radioSize + labelGap);
}

// The frame runs through the middle of the text's line; the text sits on a
// patch of face colour that breaks the frame's top edge. The inside is left
// alone: it belongs to the controls the box holds.
void ButtonLook::PaintGroupBox(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    const int textHeight = metrics_.Height();
    const int line = textHeight / 2;
    painter.Frame(RECT { client_.left, line, client_.right - 1, client_.bottom - 1 }, Shade::Shadow);
    painter.Frame(RECT { client_.left + 1, line + 1, client_.right, client_.bottom }, Shade::White);
    if (face.text.empty()) return;
    constexpr int textIndent = 8;
    const int width = metrics_.LabelWidth(face.text);
    const RECT patch { textIndent - 2, 0, std::min<LONG>(client_.right, textIndent + width + 2), textHeight };
    painter.Fill(patch, Shade::Face);
    painter.Text(face.text, RECT { textIndent, 0, patch.right, textHeight }, DT_SINGLELINE | DT_LEFT, TextColour(face));
}

}  // namespace

bool IsButtonWindow(HWND window)
{
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    return EqualsIgnoringAsciiCase(name, "button");
}

void CheckAutoRadioButton(HWND button)
{
    for (HWND member : GroupAround(button)) {
        const bool autoRadio = IsButtonWindow(member) && (StyleOf(member) & 0xF) == BS_AUTORADIOBUTTON;
        if (member != button && autoRadio) SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

bool ButtonControl::HasCheck() const
{
    switch (Kind()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
    }
}

void ButtonControl::Paint(HDC dc, const RECT& client)
{
    ButtonFace face { Text(), Kind(), check_, pushed_, Focused(), Enabled() };
    ButtonLook(dc, client, FontHandle()).Paint(face);
}

LRESULT ButtonControl::DialogCode() const
{
    switch (Kind()) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

std::optional<LRESULT> ButtonControl::HitTest() const
{
    if (IsGroupBox()) return HTTRANSPARENT;
    return std::nullopt;
}

void ButtonControl::OnFocus(bool gained)
{
    if (!gained) {
        spaceDown_ = false;
        if (!tracking_) SetPushed(false);
    }
    Repaint();
    if (gained && Kind() == BS_AUTORADIOBUTTON && check_ == BST_UNCHECKED && ArrowKeyDown()) Click();
}

bool ButtonControl::Inside(POINT point) const
{
    RECT client = ClientRect();
    return PtInRect(&client, point) != FALSE;
}

void ButtonControl::OnMouseDown(POINT /*point*/)
{
    if (IsGroupBox()) return;
    if (!Focused()) SetFocus(Handle());
    tracking_ = true;
    SetCapture(Handle());
    SetPushed(true);
}

void ButtonControl::OnMouseMove(POINT point)
{
    if (tracking_) SetPushed(Inside(point));
}

void ButtonControl::OnMouseUp(POINT point)
{
    if (!tracking_) return;
    tracking_ = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    const bool released = Inside(point);
    SetPushed(false);
    if (released) Click();
}

bool ButtonControl::OnKeyDown(UINT key, bool alt)
{
    if (alt || key != VK_SPACE || IsGroupBox()) return false;
    if (!tracking_) {
        spaceDown_ = true;
        SetPushed(true);
    }
    return true;
}

bool ButtonControl::OnKeyUp(UINT key)
{
    if (key != VK_SPACE || !spaceDown_) return false;
    spaceDown_ = false;
    SetPushed(false);
    Click();
    return true;
}

void ButtonControl::SetPushed(bool pushed)
{
    if (pushed == pushed_) return;
    pushed_ = pushed;
    Repaint();
}

void ButtonControl::SetCheck(int check)
{
    if (!HasCheck() || check == check_) return;
    check_ = check;
    Repaint();
}

// BM_SETSTYLE: the BS_ type changes, every other style bit stays.
void ButtonControl::SetKind(DWORD kind, bool redraw)
{
    const DWORD style = (Style() & ~DWORD { 0xF }) | (kind & 0xF);
    SetWindowLong(Handle(), GWL_STYLE, static_cast<LONG>(style));
    if (redraw) Repaint();
}

// The parent hears of the click last, after the button has done its part.
void ButtonControl::Click()
{
    switch (Kind()) {
    case BS_AUTOCHECKBOX: SetCheck(check_ == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); break;
    case BS_AUTO3STATE: SetCheck((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON: CheckAutoRadioButton(Handle()); break;
    default: break;
    }
    NotifyParent(BN_CLICKED);
}

LRESULT ButtonControl::State() const
{
    return check_ | (pushed_ ? statePushed : 0) | (Focused() ? stateFocus : 0);
}

bool ButtonControl::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case BM_GETCHECK: result = check_; return true;
    case BM_SETCHECK: SetCheck(wParam <= 2 ? static_cast<int>(wParam) : BST_CHECKED); return true;
    case BM_GETSTATE: result = State(); return true;
    case BM_SETSTATE: SetPushed(wParam != 0); return true;
    case BM_SETSTYLE: SetKind(static_cast<DWORD>(wParam), lParam != 0); return true;
    default: return false;
    }
}

}  // namespace platform
