#include "platform/controls/ButtonControl.h"

#include "platform/controls/ButtonLook.h"
#include "platform/controls/RadioGroup.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"

namespace platform {
namespace {

constexpr LRESULT kStatePushed = 0x0004;  // BM_GETSTATE
constexpr LRESULT kStateFocus = 0x0008;

bool ArrowKeyDown()
{
    for (UINT key : { VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN }) {
        if (GetKeyState(static_cast<int>(key)) < 0) return true;
    }
    return false;
}

}  // namespace

bool ButtonControl::HasCheck() const
{
    switch (Kind()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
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
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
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
    case BS_AUTOCHECKBOX:
        SetCheck(check_ == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheck((check_ + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        RadioGroup::CheckOnly(Handle());
        break;
    default:
        break;
    }
    NotifyParent(BN_CLICKED);
}

LRESULT ButtonControl::State() const
{
    return check_ | (pushed_ ? kStatePushed : 0) | (Focused() ? kStateFocus : 0);
}

bool ButtonControl::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case BM_GETCHECK:
        result = check_;
        return true;
    case BM_SETCHECK:
        SetCheck(wParam <= 2 ? static_cast<int>(wParam) : BST_CHECKED);
        return true;
    case BM_GETSTATE:
        result = State();
        return true;
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return true;
    case BM_SETSTYLE:
        SetKind(static_cast<DWORD>(wParam), lParam != 0);
        return true;
    default:
        return false;
    }
}

}  // namespace platform
