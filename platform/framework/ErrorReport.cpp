#include "platform/framework/ErrorReport.h"

#include <cstdio>

#include "platform/win/WinTypes.h"

namespace fw {

int ShowErrorReport(int errorCode)
{
    std::fprintf(stderr, "Application Error: Error code = %d. Continue?\n", errorCode);
    return IDNO;
}

}  // namespace fw
