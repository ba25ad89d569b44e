/*
 * Puts the previous font back only if one was really replaced, so a null font changes nothing.
 */
#include "platform/controls/FontSelection.h"

#include "platform/win/WinApi.h"

namespace platform {

FontSelection::FontSelection(HDC dc, HFONT font) : dc_(dc)
{
    if (font != nullptr) previous_ = SelectObject(dc, font);
}

FontSelection::~FontSelection()
{
    if (previous_ != nullptr) SelectObject(dc_, previous_);
}

}  // namespace platform
