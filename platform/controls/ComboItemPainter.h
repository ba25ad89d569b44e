#pragma once
// Draws a combo box's entries. An owner-drawn combo box has its parent draw
// them: WM_DRAWITEM with a DRAWITEMSTRUCT (CtlType ODT_COMBOBOX, the
// control's id, the entry's index, ODA_ action and ODS_ state, the device
// context and rectangle to draw in, the entry's item data), and WM_MEASUREITEM
// to learn their height. Any other combo box draws its entries' text itself.

#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace platform {

struct ComboItemPaint {
    HDC dc = nullptr;
    int index = -1;
    UINT action = ODA_DRAWENTIRE;
    UINT state = 0;
    RECT rect {};
    std::uintptr_t data = 0;
    std::string text;  // lists with strings
};

class ComboItemPainter {
public:
    explicit ComboItemPainter(HWND combo) : combo_(combo) {}

    bool OwnerDrawn() const;
    // WM_MEASUREITEM for itemId (-1: the selection field); the parent may
    // change the suggested height. Lists that are not owner-drawn keep it.
    UINT Measure(int itemId, UINT suggestedHeight) const;
    void Draw(const ComboItemPaint& item) const;

private:
    void DrawPlain(const ComboItemPaint& item) const;

    HWND combo_;
};

}  // namespace platform
