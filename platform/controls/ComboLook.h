#pragma once
// How a closed drop-down combo box looks and where its parts lie: a black
// frame, the white selection field with the entry's rectangle inside it, and
// the raised drop button with its arrow (sunken while pressed).

#include "platform/win/WinTypes.h"

namespace platform {

class ComboLook {
public:
    static constexpr int kButtonWidth = 16;
    // The selection field's entry rectangle lies this far inside the control.
    static constexpr int kFieldInset = 3;

    explicit ComboLook(const RECT& client) : client_(client) {}

    // The control's height for entries of itemHeight.
    static int HeightFor(int itemHeight) { return itemHeight + 2 * kFieldInset; }

    RECT Button() const;
    RECT FieldItem() const;
    // Everything but the entry itself, which its owner draws into FieldItem().
    void Paint(HDC dc, bool buttonPushed, bool enabled) const;

private:
    void PaintButton(HDC dc, bool pushed, bool enabled) const;

    RECT client_;
};

}  // namespace platform
