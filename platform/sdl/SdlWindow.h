#pragma once
// One SDL window with a software surface, standing for one top-level window
// of the platform, or for the whole desktop while the saver runs. It is made
// hidden, filled, and shown with its first update, so it never shows
// anything but the platform's pixels. A hosted window is another program's
// X window that the saver draws in: that program maps, stacks and sizes it.
// At a scale above 1 every platform pixel is shown as scale x scale window
// pixels; window coordinates below are the platform's pixels.
//
// The saver's window (and a host window) on X11 at scale 1 has no software
// surface: the server draws its points, and what is copied goes to the
// server at once, a few rows at a time (X11ImagePainter), so that the
// program holds no second copy of the screen. Every other window copies
// into SDL's window surface and shows it with Update; on Wayland, where SDL
// keeps no window surface, into shared-memory buffers of the window's own
// (WaylandFramebuffer), the saver one full-screen window on each display.

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/sdl/WaylandFramebuffer.h"
#include "platform/sdl/X11ImagePainter.h"
#include "platform/sdl/X11PointPainter.h"

namespace platform {

class SdlWindow {
public:
    enum class Kind {
        Ordinary,  // a borderless window that the window manager places and stacks
        DropDown,  // a combo box's list: a popup menu that no window manager places, and never focused
        Saver,     // over the whole desktop, above everything, with keyboard and mouse
        Hosted,    // another program's window, left where and as it is
    };

    // nullptr when SDL cannot make the window.
    static std::unique_ptr<SdlWindow> Create(Kind kind, const std::string& title, const Rect& screenRect,
                                             int scale = 1);
    // Draws in the X window of that id; nullptr, with SDL's error, when SDL cannot use it.
    static std::unique_ptr<SdlWindow> Host(unsigned long xWindow, int scale = 1);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Uint32 Id() const { return SDL_GetWindowID(window_); }
    SDL_Window* Native() const { return window_; }
    // Where the part of the window that SDL window shows begins, in
    // platform pixels from the window's top-left; nullopt when it is not
    // one of this window's SDL windows.
    std::optional<Point> PartOrigin(Uint32 sdlWindowId) const;
    bool IsHosted() const { return kind_ == Kind::Hosted; }
    bool IsDropDown() const { return kind_ == Kind::DropDown; }
    // The rectangle the window stands for, in SDL's coordinates; its pixel
    // (0, 0) is the rectangle's top-left, wherever a window manager may have put it.
    const Rect& ScreenRect() const { return rect_; }

    void Place(const Rect& screenRect);
    // The window is at `position` on the display (SDL's coordinates). True
    // when a window manager put it there; false when it is where Place put
    // it, or on its way there from an earlier Place.
    bool Follow(Point position);
    void SetTitle(const std::string& title);

    // Readies the window's pixels for copying; true when they were lost
    // (a new window, a new size) and the whole window must be copied. Lost
    // pixels are made black first unless `willCopyAll` says the copy that
    // follows covers the whole window.
    bool BeginCopy(bool willCopyAll);
    // Makes the window pixels of `area` (window coordinates) black.
    void Clear(const Rect& area);
    // Copies the window pixels of `area` (window coordinates) from `source`,
    // where window pixel p is source pixel p + sourceOffset; clipped to both.
    void Copy(const PixelSource& source, Point sourceOffset, const Rect& area)
    {
        Copy(source, sourceOffset, std::span<const Rect>(&area, 1));
    }
    // The same for several areas.
    void Copy(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas);
    // Has the display draw the `points` of `source` (every pixel that
    // changed since the last present; window coordinates, source the
    // window's size), where it can (see X11PointPainter). False, with
    // nothing done, where it cannot, or while the window must be shown
    // anew: the caller copies instead.
    bool PutPoints(const PixelSource& source, const PointLog& points);

    // Puts the copied `area` (window coordinates) on the display; the first
    // call shows the window.
    void Update(const Rect& area) { Update(std::span<const Rect>(&area, 1)); }
    // The same for several areas, in one request to the display.
    void Update(std::span<const Rect> areas);
    // Puts the whole window on the display again (after it was uncovered).
    void Refresh();

    void Raise();
    void Focus();

private:
    SdlWindow(SDL_Window* window, Kind kind, const std::string& title, const Rect& screenRect, int scale);
    void Show();
    void Grab();
    void AddOutputs();
    bool BeginOutputs(bool willCopyAll);
    void CopyToOutputs(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas);
    void UpdateOutputs(std::span<const Rect> areas, bool everything);
    void CopyAreas(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas);
    Rect WindowArea() const { return { 0, 0, rect_.Width(), rect_.Height() }; }
    bool OwnsScreen() const { return kind_ == Kind::Saver || kind_ == Kind::Hosted; }
    // Whether copies go to the server at once, with no window surface.
    bool PutsImages();

    SDL_Window* window_;
    Kind kind_;
    std::string title_;
    Rect rect_;
    int scale_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<X11PointPainter> points_;
    // On Wayland the window's pixels, in place of SDL's surface: one SDL
    // window, or for the saver one full-screen window on each display, each
    // showing its part of the rectangle (SDL pixels from its top-left).
    struct Output {
        SDL_Window* window;
        std::unique_ptr<WaylandFramebuffer> framebuffer;
        Rect part;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Output> outputs_;
    std::vector<Rect> shifted_;  // areas moved into one output's part while copying
    std::unique_ptr<X11ImagePainter> images_;
    bool imagesTried_ = false;
    bool imageLost_ = false;      // resized while copies go to the server: the next copies all of it
    bool pointsRefused_ = false;  // the display cannot draw points: never asked again
    bool refreshWanted_ = false;  // uncovered while SDL's surface was behind the points drawn
    bool shown_ = false;
    std::vector<SDL_Rect> updates_;
    std::vector<Uint8> scaledRow_;  // one row of window pixels while copying at a scale
    std::vector<Pixel> sourceRow_;  // one row of source pixels while copying at a scale or converting
    std::vector<Point> requested_;  // the positions asked of the display that it has not yet reported
    Rect CopiedPart(const PixelSource& source, Point sourceOffset, const Rect& area) const;
    void CopyRows(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas);
    void Convert(const PixelSource& source, Point sourceOffset, const Rect& area);
    void CopyScaled(const PixelSource& source, Point sourceOffset, const Rect& area);
    Rect Scaled(const Rect& area) const
    {
        return { area.left * scale_, area.top * scale_, area.right * scale_, area.bottom * scale_ };
    }
};

}  // namespace platform
