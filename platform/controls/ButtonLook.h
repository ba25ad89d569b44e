#pragma once
// How each kind of button looks: push buttons with raised 3-D edges (a thick
// black border for the default one, sunken while pressed), check boxes with
// a tick, radio buttons with a dot, group boxes as an etched frame with their
// text in the top edge; a dotted focus rectangle around the focused button's
// text; greyed text when disabled.

#include <string>

#include "platform/controls/ControlText.h"
#include "platform/win/WinTypes.h"

namespace platform {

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

    static constexpr int kBoxSize = 13;    // the check box's square
    static constexpr int kRadioSize = 12;  // the radio button's circle
    static constexpr int kLabelGap = 4;    // between the box or circle and the text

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

}  // namespace platform
