/*
 * Shows the code in decimal and blocks until answered; the longest text, 35 characters, fits the
 * buffer.
 */
#include "platform/framework/ErrorReport.h"

#include <cstdio>

#include "platform/win/WinApi.h"

namespace fw {

int ShowErrorReport(int errorCode)
{
    char text[64];
    std::snprintf(text, sizeof text, "Error code = %d. Continue?", errorCode);
    return MessageBox(nullptr, text, "Application Error", MB_YESNO | MB_ICONHAND);
}

}  // namespace fw
