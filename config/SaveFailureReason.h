#pragma once
// What a failed save of the settings ran into, in the user's words.

#include <string>

#include "platform/win/WinTypes.h"

// One sentence without its full stop, for the error code that the profile service left.
std::string SaveFailureReason(DWORD error);
