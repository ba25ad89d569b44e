#pragma once
// The STATIC class: text (SS_LEFT word-wrapped, SS_CENTER, SS_RIGHT, with '&'
// mnemonics unless SS_NOPREFIX), an icon (SS_ICON: the text names it, "ICON1"
// or "#32515"; the control takes the icon's size), and plain rectangles and
// frames (SS_GRAYFRAME and its kin). It takes neither the focus nor clicks.

#include "platform/controls/ControlWindow.h"

namespace platform {

class StaticControl final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

protected:
    void OnCreate() override;
    void Paint(HDC dc, const RECT& client) override;
    LRESULT DialogCode() const override { return DLGC_STATIC; }
    std::optional<LRESULT> HitTest() const override;
    void OnFocus(bool /*gained*/) override {}
    void OnTextChanged() override;

private:
    DWORD Kind() const { return Style() & 0x1F; }
    void LoadIconOfText();
    void PaintText(HDC dc, const RECT& client) const;
    void PaintIcon(HDC dc, const RECT& client) const;

    HICON icon_ = nullptr;
};

// The icon an SS_ICON static's text names: "#n" or MAKEINTRESOURCE-style
// numbers and names alike, the program's icons first, then the system's.
HICON LoadIconNamed(const std::string& name);

}  // namespace platform
