#pragma once
// Stand-ins for the standard controls, registered under their class names
// only while the platform has no classes of those names: buttons (push,
// check, radio, group box) that keep a check state and notify BN_CLICKED when
// clicked, an edit field that types characters and records EM_SETSEL, and a
// static text. Each answers WM_GETDLGCODE as the standard control does.

#include <vector>

#include "platform/win/WinTypes.h"

namespace dialogtest {

// Registers the stand-ins the platform lacks; returns how many it registered.
int RegisterMissingControls();

// Messages the stand-ins saw, for the tests that look at what reached a control.
struct ControlMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
};
std::vector<ControlMessage>& ControlJournal();

}  // namespace dialogtest
