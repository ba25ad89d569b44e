// The pointer's place on the root window, from the X events that SDL hands on.

#include "platform/sdl/SdlEventTranslation.h"

#include <gtest/gtest.h>

#include <SDL_syswm.h>

namespace platform {
namespace {

// Builds X11 events by hand, wraps them as SDL_SYSWMEVENT, and checks which root position
// RootPointerOf reads from them and which SDL mouse events IsTranslationOf pairs with it. The
// wrapped event only points to the caller's message, so that message must outlive it.
SDL_Event WindowSystemEvent(SDL_SysWMmsg& message, const XEvent& x)
{
    message = {};
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event = x;
    SDL_Event event {};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    return event;
}

SDL_Event Pointer(Uint32 type, Uint8 button)
{
    SDL_Event event {};
    event.type = type;
    // SDL_Event is a union: in a motion event this byte belongs to the state field, so the button
    // is left out.
    if (type != SDL_MOUSEMOTION) event.button.button = button;
    return event;
}

TEST(RootPointer, PointerEventsGiveTheirRootPositionToTheirOwnTranslation)
{
    SDL_SysWMmsg message;
    XEvent motion {};
    motion.type = MotionNotify;
    // Differs from x_root, so a window-relative reading would give 5 instead of 305.
    motion.xmotion.x = 5;
    motion.xmotion.x_root = 305;
    motion.xmotion.y_root = 207;
    std::optional<RootPointer> moved = RootPointerOf(WindowSystemEvent(message, motion));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->position, (Point { 305, 207 }));
    EXPECT_TRUE(IsTranslationOf(Pointer(SDL_MOUSEMOTION, 0), *moved));
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), *moved));

    XEvent press {};
    press.type = ButtonRelease;
    press.xbutton.button = 3;
    // A negative coordinate must keep its sign, not be clamped to 0.
    press.xbutton.x_root = -20;
    press.xbutton.y_root = 40;
    std::optional<RootPointer> released = RootPointerOf(WindowSystemEvent(message, press));
    ASSERT_TRUE(released);
    EXPECT_EQ(released->position, (Point { -20, 40 }));
    EXPECT_TRUE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), *released));
    // Button and direction must both match: X button 3 is SDL's right button.
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), *released));
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), *released));
}

TEST(RootPointer, OtherEventsGiveNone)
{
    SDL_SysWMmsg message;
    XEvent key {};
    // X key events carry x_root and y_root too, yet must give no position.
    key.type = KeyPress;
    EXPECT_FALSE(RootPointerOf(WindowSystemEvent(message, key)));
    EXPECT_FALSE(RootPointerOf(Pointer(SDL_MOUSEMOTION, 0)));
}

}  // namespace
}  // namespace platform
