/*
 * Answers whether the keyboard focus lies in one of the given windows by climbing the window tree
 * from the focused window. One window that is not on X makes the answer nullopt, as does an empty
 * list.
 */
#include "platform/sdl/X11InputFocus.h"

#include <vector>

#include "platform/sdl/X11WindowOf.h"

namespace platform {
namespace {

// The window and its ancestors up to the root, checked against `ours`.
bool IsWithinAny(Display* display, Window window, std::span<const Window> ours)
{
    // None and PointerRoot are special focus values, not windows to query. Focus on the root
    // itself also ends here, as its parent is None.
    while (window != None && window != PointerRoot) {
        for (Window own : ours) {
            if (own == window) return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
        if (children != nullptr) XFree(children);
        // A child of the root has been compared already, and nothing above it can be ours.
        if (parent == root) return false;
        window = parent;
    }
    return false;
}

}  // namespace

std::optional<bool> X11FocusIsAmong(std::span<SDL_Window* const> windows)
{
    Display* display = nullptr;
    std::vector<Window> ours;
    for (SDL_Window* window : windows) {
        std::optional<X11Window> x11 = X11WindowOf(window);
        if (!x11) return std::nullopt;
        display = x11->display;
        ours.push_back(x11->window);
    }
    if (display == nullptr) return std::nullopt;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return IsWithinAny(display, focus, ours);
}

}  // namespace platform
