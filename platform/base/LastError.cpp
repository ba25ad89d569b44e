#include "platform/win/WinApi.h"

namespace {

DWORD lastError = ERROR_SUCCESS;  // the program's one thread

}  // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}
