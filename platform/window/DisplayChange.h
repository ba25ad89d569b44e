#pragma once
// Displays that came, went or changed size. The desktop window takes the
// backend's new desktop rectangle and the screen its new size; a popup that
// covered the whole desktop before (the saver) is moved and sized over the
// new one at once, so that no part of the desktop shows beside it. Windows
// created later see the new measures (a dialog centred on the screen is
// centred on the primary display as it is now).

#include "platform/window/WindowManager.h"

namespace platform {

void FollowDisplays(WindowManager& manager);

}  // namespace platform
