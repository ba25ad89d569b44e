#pragma once
// One window message as the framework hands it to a handler: the window, the
// message number, its two parameters, and the result the window procedure
// returns. Handlers that do not set the result leave it at 1.

#include "platform/win/WinTypes.h"

namespace fw {

struct MessageRecord {
    HWND window = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LONG result = 1;
};

}  // namespace fw
