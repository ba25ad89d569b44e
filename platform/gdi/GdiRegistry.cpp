/*
 * Passes each call straight on to the object Gdi() returns, so these functions hold no state and
 * make no checks of their own.
 */
#include "platform/gdi/GdiRegistry.h"

#include "platform/gdi/GdiTables.h"

namespace platform {

HDC CreateDeviceContext(const DcTarget& target)
{
    return Gdi().CreateContext(target);
}

void FreeDeviceContext(HDC dc)
{
    Gdi().FreeContext(dc);
}

void DetachDeviceContexts(HWND window)
{
    Gdi().DetachContexts(window);
}

GdiCounts LiveGdiCounts()
{
    return Gdi().Counts();
}

void ResetGdi()
{
    Gdi().Reset();
}

}  // namespace platform
