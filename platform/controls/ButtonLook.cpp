/*
 * Draws a button's face from a ButtonFace snapshot. Paint picks one routine by the BS_ kind; the
 * push button, check box and radio button routines first fill the whole client area and then lay
 * borders, marks, text and the focus rectangle over it, so the order of the drawing calls matters.
 * Group boxes fill nothing but a patch behind their text. The positions assume a client area that
 * starts at 0,0.
 */
#include "platform/controls/ButtonLook.h"

#include <algorithm>

#include "platform/controls/ControlPainter.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr UINT kSingleLine = DT_SINGLELINE | DT_VCENTER;

COLORREF TextColour(const ButtonFace& face) { return face.enabled ? kControlText : kControlGrayText; }

bool IsCheckKind(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

RECT Inset(RECT r, int by) { return { r.left + by, r.top + by, r.right - by, r.bottom - by }; }

// The black border with its corner pixels left out, for a rounded look.
void PaintRoundedBorder(const ControlPainter& painter, const RECT& r)
{
    // The line ends are exclusive: in a rectangle 0,0,75,25 the top line covers x 1 to 73, leaving
    // out the corners at 0 and 74.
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
    // The second pass lies one pixel further in and starts one pixel later, which slants the joint
    // with the white edges: in a rectangle 0,0,20,10 the shadow rows are y 9 from x 0 and y 8 from
    // x 1.
    for (int i = 0; i < 2; ++i) {
        painter.HorizontalLine(r.left + i, r.right, r.bottom - 1 - i, Shade::Shadow);
        painter.VerticalLine(r.right - 1 - i, r.top + i, r.bottom, Shade::Shadow);
    }
}

}  // namespace

void ButtonLook::Paint(const ButtonFace& face) const
{
    if (face.kind == BS_GROUPBOX) {
        PaintGroupBox(face);
    } else if (IsCheckKind(face.kind)) {
        PaintCheckBox(face);
    } else if (IsRadioKind(face.kind)) {
        PaintRadioButton(face);
    } else {
        // Kinds not matched above, BS_DEFPUSHBUTTON among them, get the push button's face.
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
    // An area from 4 to 71 and a text 30 wide give 4 + 37 / 2 = 22. A text wider than the area
    // makes the offset negative; the clamp at the end then keeps the rectangle inside the client
    // area.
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
        // The default button's extra frame costs one pixel on every side, so the bevel and label
        // move inwards with it.
        painter.Frame(inside, Shade::Black);
        inside = Inset(inside, 1);
    }
    PaintBevel(painter, inside, face.pushed);
    RECT label = Inset(inside, 2);
    // The focus rectangle is worked out from the same label, so it moves with the text while the
    // button is pressed.
    if (face.pushed) OffsetRect(&label, 1, 1);
    painter.Text(face.text, label, kSingleLine | DT_CENTER, TextColour(face));
    if (face.focused) painter.FocusRect(LabelBounds(face.text, label, DT_CENTER));
}

void ButtonLook::PaintSideLabel(const ButtonFace& face, int left) const
{
    ControlPainter painter(dc_);
    // The label takes the full client height so that DT_VCENTER lines it up with the box or
    // circle; left is 13 + 4 = 17 for a check box and 12 + 4 = 16 for a radio button.
    RECT label { left, client_.top, client_.right, client_.bottom };
    painter.Text(face.text, label, kSingleLine | DT_LEFT, TextColour(face));
    if (face.focused) painter.FocusRect(LabelBounds(face.text, label, DT_LEFT));
}

void ButtonLook::PaintCheckBox(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    painter.Fill(client_, Shade::Face);
    const int top = (client_.bottom - kBoxSize) / 2;
    const RECT box { 0, top, kBoxSize, top + kBoxSize };
    painter.Fill(box, face.pushed || !face.enabled ? Shade::Face : Shade::White);
    painter.Frame(box, face.enabled ? Shade::Black : Shade::Shadow);
    // The indeterminate state has no shape of its own: it is the tick in the shadow shade. A
    // disabled button uses that shade too, so its checked and indeterminate states look alike.
    const Shade mark = face.check == 2 || !face.enabled ? Shade::Shadow : Shade::Black;
    if (face.check != BST_UNCHECKED) {
        // The 7 by 7 tick starts 3 pixels into the box, which leaves 3 on every side of the 13.
        painter.Picture(3, top + 3,
                        { "......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...." },
                        { { 'x', mark } });
    }
    PaintSideLabel(face, kBoxSize + kLabelGap);
}

void ButtonLook::PaintRadioButton(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    painter.Fill(client_, Shade::Face);
    const int top = (client_.bottom - kRadioSize) / 2;
    const Shade ring = face.enabled ? Shade::Black : Shade::Shadow;
    const Shade inside = face.pushed || !face.enabled ? Shade::Face : Shade::White;
    painter.Picture(0, top,
                    { "    ####    ", "  ##....##  ", " #........# ", " #........# ", "#..........#", "#..........#",
                      "#..........#", "#..........#", " #........# ", " #........# ", "  ##....##  ", "    ####    " },
                    { { '#', ring }, { '.', inside } });
    if (face.check == BST_CHECKED) {
        // A 4 by 4 dot at offset 4 is centred in the 12-pixel circle. It takes the ring's shade
        // and so greys with it.
        painter.Picture(4, top + 4, { " oo ", "oooo", "oooo", " oo " }, { { 'o', ring } });
    }
    PaintSideLabel(face, kRadioSize + kLabelGap);
}

// The frame runs through the middle of the text's line; the text sits on a
// patch of face colour that breaks the frame's top edge. The inside is left
// alone: it belongs to the controls the box holds.
void ButtonLook::PaintGroupBox(const ButtonFace& face) const
{
    ControlPainter painter(dc_);
    const int textHeight = metrics_.Height();
    const int line = textHeight / 2;
    // The two frames lie one pixel apart, right and down, and together read as an etched groove.
    // With a text height of 13 they start at y 6 and 7.
    painter.Frame(RECT { client_.left, line, client_.right - 1, client_.bottom - 1 }, Shade::Shadow);
    painter.Frame(RECT { client_.left + 1, line + 1, client_.right, client_.bottom }, Shade::White);
    if (face.text.empty()) return;
    constexpr int kTextIndent = 8;
    const int width = metrics_.LabelWidth(face.text);
    // The patch leaves 2 pixels on both sides of the text: a width of 40 gives x 6 to 50, cut at
    // the client's right edge. It must be filled after the frames and before the text.
    const RECT patch { kTextIndent - 2, 0, std::min<LONG>(client_.right, kTextIndent + width + 2), textHeight };
    painter.Fill(patch, Shade::Face);
    painter.Text(face.text, RECT { kTextIndent, 0, patch.right, textHeight }, DT_SINGLELINE | DT_LEFT,
                 TextColour(face));
}

}  // namespace platform
