#pragma once
// Shows what the window manager presents in SDL windows. While a window
// covers the desktop (the saver), one saver window over every display shows
// the composed screen, dialogs over the saver included, and beyond the screen
// (on further displays) the saver's own pixels with the windows above it.
// Otherwise every shown top-level window has an SDL window of its own at its
// place, with its own pixels and its caption as the title, stacked as the
// platform stacks them; a combo box's open list is a popup that no window
// manager handles, and the keyboard stays with the window below it. Where a
// window manager moves a window, the platform is told (NoteMoved). With a
// host window (a window of another program, XScreenSaver's) the saver is
// shown in it. Positions are the platform's (see DisplayLayout.h) except
// where they say SDL's.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/sdl/DisplayLayout.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

// The platform window an SDL window stands for, and where its pixel (0, 0) is on the screen.
struct MirroredWindow {
    std::uint32_t id = 0;
    Point origin;
    int scale = 1;  // SDL pixels across a platform pixel
};

class SdlPresenter {
public:
    // `host`: the window the saver is shown in; none, a window of its own.
    explicit SdlPresenter(const DisplayLayout& layout, std::unique_ptr<SdlWindow> host = nullptr);

    void Present(const PresentFrame& frame);

    // nullopt for an SDL window that is not one of ours (or gone).
    std::optional<MirroredWindow> WindowOf(Uint32 sdlWindowId) const;
    // The top window of the last present, dialogs over the saver included.
    std::optional<std::uint32_t> TopmostWindow() const { return topmost_; }
    // Another saver owns the display's saver selection: this one's window
    // was never shown, and nothing will be.
    bool AnotherSaverRuns() const { return anotherSaverRuns_; }
    // The saver is shown in another program's window.
    bool ShowsSaverInHost() const { return saver_ && saver_->IsHosted() && saverId_ != 0; }
    // The window showing the saver; nullptr while there is none.
    const SdlWindow* SaverWindow() const { return saver_ && saverId_ != 0 ? saver_.get() : nullptr; }
    // One of the SDL windows shown; nullptr while there is none.
    SDL_Window* AnyWindow() const;

    // An SDL window was uncovered: shows its pixels again.
    void Refresh(Uint32 sdlWindowId);
    // The user brought an SDL window forward; unless the platform restacks
    // its windows, RestoreStacking puts them back in its order. False when
    // that means nothing to the platform: a drop-down list given the keyboard
    // (SDL does that without a window manager) hands it back to its dialog.
    bool NoteFocus(Uint32 sdlWindowId);
    // An SDL window lost the keyboard. The saver takes it back at once: SDL
    // lets its grab go with the focus, and the keys would go to a window
    // that the saver hides. True when another program has the keyboard now.
    bool NoteFocusLost(Uint32 sdlWindowId);
    void RestoreStacking();
    // A window manager put an SDL window at `sdlPosition`: where the platform
    // window is to be now, or nullopt when that is where the platform put it
    // (or the window is not one that a window manager places).
    std::optional<Point> NoteMoved(Uint32 sdlWindowId, Point sdlPosition);
    // The displays changed: the saver window covers them all from the next present.
    void SetLayout(const DisplayLayout& layout) { layout_ = layout; }

private:
    struct Mirror {
        std::uint32_t id;
        std::unique_ptr<SdlWindow> window;
    };

    void PresentSaver(const PresentFrame& frame, std::size_t saverIndex);
    bool PutScreenPoints(const PresentFrame& frame, std::size_t saverIndex);
    void RememberAboveSaver(std::span<const TopLevelView> above);
    Rect ChangedBeyondScreen(const TopLevelView& saver, std::span<const TopLevelView> above) const;
    void CopyView(const TopLevelView& view, const Rect& area);
    void PresentWindows(const PresentFrame& frame);
    std::unique_ptr<SdlWindow> TakeMirror(std::uint32_t id);
    void Restack(std::vector<std::uint32_t> previousOrder);
    void RaiseFrom(std::size_t index);
    // The top window that takes the keyboard: drop-down lists do not.
    const Mirror* KeyboardTop() const;
    void FocusKeyboardTop();

    DisplayLayout layout_;
    std::unique_ptr<SdlWindow> saver_;                        // the host window, when there is one, from start to end
    std::uint32_t saverId_ = 0;                               // the platform window it shows; 0: none
    std::vector<std::pair<std::uint32_t, Rect>> aboveSaver_;  // the windows over it when last presented
    std::vector<Mirror> mirrors_;                             // top first, as last presented
    std::vector<Rect> updates_;  // while presenting the saver: its window's areas to put on the display
    std::optional<std::uint32_t> topmost_;
    bool stackingDisturbed_ = false;
    bool anotherSaverRuns_ = false;
    std::uint32_t focused_ = 0;  // the platform window whose SDL window was last given the keyboard
};

}  // namespace platform
