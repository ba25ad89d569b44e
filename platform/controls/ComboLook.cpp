/*
 * Derives the rectangles of the parts from the client rectangle, taking its top-left to be (0, 0),
 * and paints frame, button and field from them.
 */
#include "platform/controls/ComboLook.h"

#include "platform/controls/ControlPainter.h"

namespace platform {

RECT ComboLook::Button() const
{
    // A client area of 100 by 22 gives { 83, 1, 99, 21 }, inside the one-pixel frame.
    return { client_.right - 1 - kButtonWidth, 1, client_.right - 1, client_.bottom - 1 };
}

RECT ComboLook::FieldItem() const
{
    // The same 100 by 22 area gives { 3, 3, 80, 19 }: 16 pixels high, the itemHeight for which
    // HeightFor returns 22.
    return { kFieldInset, kFieldInset, Button().left - kFieldInset, client_.bottom - kFieldInset };
}

void ComboLook::Paint(HDC dc, bool buttonPushed, bool enabled) const
{
    ControlPainter painter(dc);
    painter.Frame(client_, Shade::Black);
    const RECT button = Button();
    painter.VerticalLine(button.left - 1, 1, client_.bottom - 1, Shade::Black);
    PaintButton(dc, buttonPushed, enabled);
    painter.Fill(RECT { 1, 1, button.left - 1, client_.bottom - 1 }, Shade::White);
}

void ComboLook::PaintButton(HDC dc, bool pushed, bool enabled) const
{
    ControlPainter painter(dc);
    const RECT button = Button();
    painter.Fill(button, Shade::Face);
    if (pushed) {
        painter.Frame(button, Shade::Shadow);
    } else {
        painter.Edge(button, Shade::White, Shade::Shadow);
        // The second edge, one pixel shorter at the right and bottom, makes the shadow two pixels
        // wide; the white sides stay at one.
        painter.Edge(RECT { button.left, button.top, button.right - 1, button.bottom - 1 }, Shade::White,
                     Shade::Shadow);
    }
    const int shift = pushed ? 1 : 0;
    // Centres the 7 by 4 arrow; a 16 by 20 button puts it 4 pixels in and 8 down, and one more
    // each way when pushed.
    const int left = button.left + (button.right - button.left - 7) / 2 + shift;
    const int top = button.top + (button.bottom - button.top - 4) / 2 + shift;
    painter.Picture(left, top, { "#######", " ##### ", "  ###  ", "   #   " },
                    { { '#', enabled ? Shade::Black : Shade::Shadow } });
}

}  // namespace platform
