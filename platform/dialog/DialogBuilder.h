#pragma once
// Makes a dialog window from a template: the frame, placed in dialog units
// relative to its owner's client area (the screen without owner) and kept on
// the screen, then the controls in template order with their ids, styles and
// texts and the dialog's font, then WM_INITDIALOG and the first focus.

#include "platform/gfx/Rect.h"
#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

class Font;

// Dialog units: a quarter of the font's average character width across and
// an eighth of its height down, so a template scales with its font.
struct DialogUnits {
    int baseX = 8;   // average character width in pixels
    int baseY = 16;  // character height in pixels

    static DialogUnits Of(const Font& font);

    int ToPixelsX(int units) const { return units * baseX / 4; }
    int ToPixelsY(int units) const { return units * baseY / 8; }
    Rect ToPixels(int x, int y, int cx, int cy) const
    {
        return Rect::FromSize(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
    }
};

// The font a dialog lays out and draws its controls with: the template's
// FONT (size and face) with DS_SETFONT, the system font otherwise; nullptr
// only when no font file can be found at all.
const Font* DialogFontOf(const DialogTemplate& dialogTemplate);

// The font as a GDI object for WM_SETFONT and SelectObject: the stock system
// font for the system font (and when there is no font at all), else GDI's
// one handle for that font.
HFONT FontHandleOf(const Font* font);

class DialogBuilder {
public:
    // The dialog window, shown when the template has WS_VISIBLE; nullptr when
    // the window or one of its controls could not be made, or when the
    // dialog's procedure destroyed it while it initialised.
    static HWND Build(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam);

private:
    static HWND MakeFrame(const DialogTemplate& dialogTemplate, HWND owner);
    static bool MakeControls(HWND dialog, const DialogTemplate& dialogTemplate);
    static void Initialise(HWND dialog, LPARAM initParam);
};

}  // namespace platform
