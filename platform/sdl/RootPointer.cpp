/*
 * Notes the root position of an X pointer event and tells whether a later SDL event came from it.
 * The caller holds the result until the SDL event arrives and uses its position only when
 * IsTranslationOf agrees.
 */
#include "platform/sdl/RootPointer.h"

#include <SDL_syswm.h>

namespace platform {

void ReportWindowSystemEvents()
{
    // SDL leaves this event type off by default, and without it RootPointerOf would get nothing to
    // read.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<RootPointer> RootPointerOf(const SDL_Event& windowSystemEvent)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    if (windowSystemEvent.type != SDL_SYSWMEVENT || message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& x = message->msg.x11.event;
    switch (x.type) {
    case MotionNotify:
        return RootPointer { SDL_MOUSEMOTION, 0, { x.xmotion.x_root, x.xmotion.y_root } };
    case EnterNotify:  // SDL reports where the pointer came in or went out as a move
    case LeaveNotify:
        return RootPointer { SDL_MOUSEMOTION, 0, { x.xcrossing.x_root, x.xcrossing.y_root } };
    case ButtonPress:
        return RootPointer { SDL_MOUSEBUTTONDOWN, static_cast<Uint8>(x.xbutton.button), { x.xbutton.x_root, x.xbutton.y_root } };
    case ButtonRelease:
        return RootPointer { SDL_MOUSEBUTTONUP, static_cast<Uint8>(x.xbutton.button), { x.xbutton.x_root, x.xbutton.y_root } };
    default:
        return std::nullopt;
    }
}

// SDL numbers the X buttons as X does (1 left, 2 middle, 3 right).
bool IsTranslationOf(const SDL_Event& pointerEvent, const RootPointer& root)
{
    if (pointerEvent.type != root.sdlType) return false;
    // A motion event has no button field, so the type is tested before the button is read.
    return pointerEvent.type == SDL_MOUSEMOTION || pointerEvent.button.button == root.button;
}

}  // namespace platform
