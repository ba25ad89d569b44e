#pragma once
// Handles for the text engine's fonts, so that dialogs and controls can pass
// fonts around as HFONT (WM_SETFONT) and select them into device contexts.

#include "platform/text/Font.h"
#include "platform/win/WinTypes.h"

namespace platform {

// The system font gives the stock SYSTEM_FONT. Any other font gets a handle
// on first use and keeps it until DeleteObject frees it (it counts as a live
// font until then); nullptr gives nullptr.
HFONT FontHandleFor(const Font* font);
// The font behind a handle (stock SYSTEM_FONT included); nullptr when the
// handle names no font.
const Font* FontFromHandle(HFONT font);

}  // namespace platform
