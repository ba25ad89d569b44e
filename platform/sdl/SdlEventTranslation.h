#pragma once
// SDL events as the platform's input events: pointer positions in screen
// coordinates, keys as virtual keys with the character they type, and the
// window events the user causes (focus, close, the end of the session).

#include <SDL.h>

#include <optional>

#include "platform/backend/InputEvent.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

// nullopt for an event that means nothing to the platform, or one handled
// here (an uncovered window is shown again). `typedText` is, for a key press,
// the text input that SDL reported right after it (nullptr: none).
// `pointerAt`, for a pointer event, is where the display put the pointer
// (the platform's coordinates); without it the position comes from the
// event's window.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const char* typedText, SdlPresenter& windows,
                                            std::optional<Point> pointerAt = std::nullopt);

}  // namespace platform
