#pragma once
// Selects a control's font into a device context for as long as it lives and
// puts the previous font back; a null font leaves the context's font (the
// system font) as it is.

#include "platform/win/WinTypes.h"

namespace platform {

class FontSelection {
public:
    FontSelection(HDC dc, HFONT font);
    ~FontSelection();
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace platform
