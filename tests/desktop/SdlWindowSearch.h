#pragma once
// The SDL window that shows a platform window, found as the backend finds
// the platform window of an SDL event: through the presenter's WindowOf, over
// the SDL windows there are (SDL numbers them from 1 up).

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/sdl/SdlPresenter.h"

namespace platform {

// 0 when no SDL window shows that platform window. The saver's SDL window
// shows the saver only, not the windows drawn into it.
inline Uint32 SdlWindowShowing(const SdlPresenter& presenter, std::uint32_t platformWindowId)
{
    constexpr Uint32 mostWindows = 4096;
    for (Uint32 id = 1; id < mostWindows; ++id) {
        if (SDL_GetWindowFromID(id) == nullptr) continue;
        std::optional<MirroredWindow> shown = presenter.WindowOf(id);
        if (shown && shown->id == platformWindowId) return id;
    }
    return 0;
}

}  // namespace platform
