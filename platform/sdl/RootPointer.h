#pragma once
// Where the X server put the pointer for the pointer event that SDL reports
// next. SDL gives positions relative to a window, and the events queued
// before the platform moves a window (dragging it by its caption) would
// otherwise be taken relative to its new place and land off by the move.
// SDL hands each X event on as a window-system event just before it
// translates it; the pointer events carry their position on the root window.

#include <SDL.h>

#include <optional>

#include "platform/gfx/Rect.h"

namespace platform {

struct RootPointer {
    Uint32 sdlType = 0;  // the SDL event the X event becomes
    Uint8 button = 0;
    Point position;      // SDL's (the root window's) coordinates
};

// Lets SDL pass the X events on; once its video has started.
void ReportWindowSystemEvents();

// From an SDL_SYSWMEVENT: an X pointer motion, crossing or button event; nullopt for any other.
std::optional<RootPointer> RootPointerOf(const SDL_Event& windowSystemEvent);

// The SDL pointer event is the one that `root` was taken from.
bool IsTranslationOf(const SDL_Event& pointerEvent, const RootPointer& root);

}  // namespace platform
