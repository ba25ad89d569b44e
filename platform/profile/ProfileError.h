#pragma once
// The system's error code for what a file operation of the profile service ran into.

#include "platform/win/WinTypes.h"

namespace platform {

// The code for an errno value; fallback for one without a code of its own.
DWORD ErrorFromErrno(int error, DWORD fallback);

}  // namespace platform
