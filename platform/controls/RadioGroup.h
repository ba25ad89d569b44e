#pragma once
// The group a control belongs to among its parent's children, in their
// order: from the nearest control at or before it with WS_GROUP up to, not
// including, the next control with WS_GROUP.

#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {

class RadioGroup {
public:
    static std::vector<HWND> Around(HWND control);
    // Checks button and unchecks every other auto radio button of its group.
    static void CheckOnly(HWND button);
    static bool IsAutoRadioButton(HWND window);
};

}  // namespace platform
