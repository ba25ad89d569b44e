#include "platform/sdl/SdlEventTranslation.h"

#include "platform/sdl/SdlKeyMap.h"

namespace platform {
namespace {

InputEvent WindowEvent(InputEvent::Kind kind, std::uint32_t windowId)
{
    InputEvent event;
    event.kind = kind;
    event.windowId = windowId;
    return event;
}

// Screen coordinates from an SDL window's own, unless the display said where;
// nullopt over a window not ours.
std::optional<Point> ScreenPoint(Uint32 sdlWindowId, int x, int y, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<MirroredWindow> window = windows.WindowOf(sdlWindowId);
    if (!window) return std::nullopt;
    if (pointerAt) return pointerAt;
    return Point { window->origin.x + x / window->scale, window->origin.y + y / window->scale };
}

std::optional<InputEvent> Motion(const SDL_MouseMotionEvent& motion, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<Point> at = ScreenPoint(motion.windowID, motion.x, motion.y, windows, pointerAt);
    if (!at) return std::nullopt;
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.position = *at;
    return event;
}

std::optional<MouseButton> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> Button(const SDL_MouseButtonEvent& press, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<MouseButton> button = ButtonOf(press.button);
    std::optional<Point> at = ScreenPoint(press.windowID, press.x, press.y, windows, pointerAt);
    if (!button || !at) return std::nullopt;
    InputEvent event;
    event.kind = press.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.position = *at;
    event.button = *button;
    return event;
}

std::optional<InputEvent> Key(const SDL_KeyboardEvent& key, const char* typedText)
{
    std::optional<unsigned> virtualKey = VirtualKeyOf(key.keysym);
    if (!virtualKey) return std::nullopt;
    InputEvent event;
    bool down = key.type == SDL_KEYDOWN;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.virtualKey = *virtualKey;
    event.modifiers = ModifiersOf(key.keysym.mod);
    event.character = down ? CharacterOf(key.keysym, typedText) : 0;
    return event;
}

std::optional<InputEvent> Window(const SDL_WindowEvent& change, SdlPresenter& windows)
{
    std::optional<MirroredWindow> window = windows.WindowOf(change.windowID);
    if (!window) return std::nullopt;
    switch (change.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        windows.Refresh(change.windowID);
        return std::nullopt;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!windows.NoteFocus(change.windowID)) return std::nullopt;
        return WindowEvent(InputEvent::Kind::ActivateWindow, window->id);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!windows.NoteFocusLost(change.windowID)) return std::nullopt;
        return WindowEvent(InputEvent::Kind::Deactivate, 0);
    case SDL_WINDOWEVENT_MOVED:
        if (std::optional<Point> placed = windows.NoteMoved(change.windowID, { change.data1, change.data2 })) {
            InputEvent event = WindowEvent(InputEvent::Kind::WindowPlaced, window->id);
            event.position = *placed;
            return event;
        }
        return std::nullopt;
    case SDL_WINDOWEVENT_CLOSE:
        return WindowEvent(InputEvent::Kind::CloseWindow, window->id);
    default:
        return std::nullopt;
    }
}

// The end of the session (SIGINT, SIGTERM) closes the top window as the
// user's Close would; with no window left, the program is stopped.
InputEvent Quit(const SdlPresenter& windows)
{
    if (std::optional<std::uint32_t> top = windows.TopmostWindow()) {
        return WindowEvent(InputEvent::Kind::CloseWindow, *top);
    }
    InputEvent terminate;
    terminate.kind = InputEvent::Kind::Terminate;
    return terminate;
}

}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const char* typedText, SdlPresenter& windows,
                                            std::optional<Point> pointerAt)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return Motion(event.motion, windows, pointerAt);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Button(event.button, windows, pointerAt);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return Key(event.key, typedText);
    case SDL_WINDOWEVENT:
        return Window(event.window, windows);
    case SDL_QUIT:
        return Quit(windows);
    default:
        return std::nullopt;
    }
}

}  // namespace platform
