#pragma once
// SDL events as the platform's input events: pointer positions in screen
// coordinates, keys as virtual keys with the character they type, and the
// window events the user causes (focus, close, the end of the session).

#include <SDL.h>

#include <optional>

#include "platform/backend/InputEvent.h"
#include "platform/gfx/Rect.h"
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

// SDL keys as the system sees them: the virtual key of a key, the modifier
// flags, and the character a key press types.

// The virtual key of a key; nullopt for a key the system has no code for.
// Letters follow the keyboard layout (the key that types 'a' is 'A'); every
// other key goes by its place on the keyboard, as the system's codes do.
std::optional<unsigned> VirtualKeyOf(const SDL_Keysym& key);

KeyModifiers ModifiersOf(Uint16 sdlModifiers);

// The character a key press types (0: none). `text` is the text that SDL's
// text input reported for this press, or nullptr when it reported none; it
// wins over the US layout guessed from the key. Return, Backspace, Tab and
// Escape type their control characters; nothing is typed with Ctrl or Alt.
char CharacterOf(const SDL_Keysym& key, const char* text);

// The one Latin-1 character of a UTF-8 text; 0 for anything else (empty,
// several characters, a control character, beyond Latin-1, bad UTF-8).
char LatinCharacterOf(const char* utf8);

// Where the X server put the pointer for the pointer event that SDL reports
// next. SDL gives positions relative to a window, and the events queued
// before the platform moves a window (dragging it by its caption) would
// otherwise be taken relative to its new place and land off by the move.
// SDL hands each X event on as a window-system event just before it
// translates it; the pointer events carry their position on the root window.
struct RootPointer {
    Uint32 sdlType = 0;  // the SDL event the X event becomes
    Uint8 button = 0;
    Point position;  // SDL's (the root window's) coordinates
};

// Lets SDL pass the X events on; once its video has started.
void ReportWindowSystemEvents();

// From an SDL_SYSWMEVENT: an X pointer motion, crossing or button event; nullopt for any other.
std::optional<RootPointer> RootPointerOf(const SDL_Event& windowSystemEvent);

// The SDL pointer event is the one that `root` was taken from.
bool IsTranslationOf(const SDL_Event& pointerEvent, const RootPointer& root);

}  // namespace platform
