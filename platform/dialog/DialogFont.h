#pragma once
// The font a dialog lays out and draws its controls with: the template's
// FONT (size and face) with DS_SETFONT, the system font otherwise.

#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

class Font;

// nullptr only when no font file can be found at all.
const Font* DialogFontOf(const DialogTemplate& dialogTemplate);

// The font as a GDI object for WM_SETFONT and SelectObject: the stock system
// font for the system font (and when there is no font at all), else GDI's
// one handle for that font.
HFONT FontHandleOf(const Font* font);

}  // namespace platform
