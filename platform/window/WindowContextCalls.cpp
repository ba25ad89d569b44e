// GetDC and GetWindowDC: contexts for a window's client area or whole window
// rectangle, or for the screen when no window is named.

#include <optional>

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTable.h"
#include "platform/win/WinApi.h"
#include "platform/window/DrawTargets.h"

namespace {

using TargetOf = std::optional<platform::DcTarget> (*)(HWND);

// nullptr when the window names nothing.
HDC ContextFor(HWND window, TargetOf targetOf)
{
    std::optional<platform::DcTarget> target = window ? targetOf(window) : platform::ScreenDrawTarget();
    return target ? platform::CreateDeviceContext(*target) : nullptr;
}

}  // namespace

HDC GetDC(HWND window)
{
    HDC dc = ContextFor(window, platform::ClientDrawTarget);
    if (platform::GdiLog::IsOn()) platform::LogLine("GetDC").Window(window).Result().Dc(dc);
    return dc;
}

HDC GetWindowDC(HWND window)
{
    HDC dc = ContextFor(window, platform::WindowDrawTarget);
    if (platform::GdiLog::IsOn()) platform::LogLine("GetWindowDC").Window(window).Result().Dc(dc);
    return dc;
}
