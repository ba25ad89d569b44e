/*
 * Resolves a window handle to the surface, origin and clip that a device context draws with. The
 * client and whole-window calls share one lookup and differ only in the flag they pass; an unknown
 * window or no window manager gives no target.
 */
#include "platform/window/DrawTargets.h"

#include "platform/window/WindowManager.h"

namespace platform {
namespace {

std::optional<DcTarget> TargetOf(HWND window, bool wholeWindow)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return std::nullopt;
    // The desktop gets a target without a surface.
    if (window != nullptr && window == manager->Desktop()) return DcTarget { nullptr, {}, {}, window };
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return std::nullopt;
    WindowRecord& top = manager->TopLevelOf(*record);
    Point origin = wholeWindow ? manager->SurfaceOrigin(*record) : manager->ClientSurfaceOrigin(*record);
    // The surface stays owned by the top-level window's record; the target only borrows the
    // pointer.
    return DcTarget { top.surface.get(), origin, manager->VisibleSurfaceArea(*record, wholeWindow), window };
}

}  // namespace

std::optional<DcTarget> ClientDrawTarget(HWND window) { return TargetOf(window, false); }
std::optional<DcTarget> WindowDrawTarget(HWND window) { return TargetOf(window, true); }
DcTarget ScreenDrawTarget() { return DcTarget {}; }

}  // namespace platform
