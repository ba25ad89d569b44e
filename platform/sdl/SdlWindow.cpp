#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

Uint32 FlagsFor(SdlWindow::Kind kind)
{
    // The platform draws every frame and caption itself: the window manager
    // adds none, and a window's pixel (0, 0) is the platform window's corner.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (kind == SdlWindow::Kind::Saver) flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

SDL_Rect ToSdl(const Rect& r) { return { r.left, r.top, r.Width(), r.Height() }; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(Kind kind, const std::string& title, const Rect& screenRect)
{
    // On X11 the saver window bypasses the window manager, as screen savers
    // there do: nothing places, decorates or stacks it, and it covers panels
    // and every screen.
    if (kind == Kind::Saver) SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), screenRect.left, screenRect.top,
                                          std::max(1, screenRect.Width()), std::max(1, screenRect.Height()),
                                          FlagsFor(kind));
    if (kind == Kind::Saver) SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
    if (window == nullptr) return nullptr;
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, kind, title, screenRect));
}

std::unique_ptr<SdlWindow> SdlWindow::Host(unsigned long xWindow)
{
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(xWindow)));
    if (window == nullptr) return nullptr;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, Kind::Hosted, "", Rect::FromSize(0, 0, width, height)));
}

SdlWindow::SdlWindow(SDL_Window* window, Kind kind, const std::string& title, const Rect& screenRect)
    : window_(window), kind_(kind), title_(title), rect_(screenRect)
{
}

SdlWindow::~SdlWindow()
{
    sharedImage_.reset();
    SDL_DestroyWindow(window_);
}

void SdlWindow::Place(const Rect& screenRect)
{
    if (screenRect == rect_ || kind_ == Kind::Hosted) return;
    if (screenRect.left != rect_.left || screenRect.top != rect_.top) {
        SDL_SetWindowPosition(window_, screenRect.left, screenRect.top);
    }
    if (screenRect.Width() != rect_.Width() || screenRect.Height() != rect_.Height()) {
        SDL_SetWindowSize(window_, std::max(1, screenRect.Width()), std::max(1, screenRect.Height()));
        surface_ = nullptr;  // the next copy takes the new surface and fills all of it
    }
    rect_ = screenRect;
}

void SdlWindow::SetTitle(const std::string& title)
{
    if (title == title_ || kind_ == Kind::Hosted) return;
    SDL_SetWindowTitle(window_, title.c_str());
    title_ = title;
}

bool SdlWindow::PutShared(const Surface& source, std::span<const Rect> areas)
{
    switch (StartSharing(source)) {
    case Sharing::Refused:
        return false;
    case Sharing::Started:
        if (shown_) {
            Refresh();
        } else {
            Update(areas);  // shows the window, with all its pixels
        }
        return true;
    case Sharing::Continued:
        sharedImage_->Put(areas);
        return true;
    }
    return false;
}

SdlWindow::Sharing SdlWindow::StartSharing(const Surface& source)
{
    std::optional<int> segment = SharedSegmentOf(source.Pixels().data());
    bool fits = source.Width() == rect_.Width() && source.Height() == rect_.Height();
    if (sharedImage_ && (!segment || !fits || !sharedImage_->Shows(source, *segment))) sharedImage_.reset();
    if (sharedImage_) return Sharing::Continued;
    if (sharingRefused_ || kind_ == Kind::Ordinary || !segment || !fits) return Sharing::Refused;
    sharedImage_ = X11SharedImage::Create(window_, source, *segment);
    sharingRefused_ = !sharedImage_;
    // Copies that follow (the window may stop sharing) fill all of SDL's surface anew.
    surface_ = nullptr;
    return sharedImage_ ? Sharing::Started : Sharing::Refused;
}

bool SdlWindow::BeginCopy(bool willCopyAll)
{
    sharedImage_.reset();
    SDL_Surface* previous = surface_;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_ == previous) return false;
    if (!willCopyAll) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    return true;
}

void SdlWindow::Clear(const Rect& area)
{
    if (surface_ == nullptr) return;
    Rect part = area.Intersect({ 0, 0, surface_->w, surface_->h });
    if (part.IsEmpty()) return;
    SDL_Rect rect = ToSdl(part);
    SDL_FillRect(surface_, &rect, SDL_MapRGB(surface_->format, 0, 0, 0));
}

void SdlWindow::Copy(const Surface& source, Point sourceOffset, std::span<const Rect> areas)
{
    if (surface_ == nullptr) return;
    bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    if (surface_->format->format == SDL_PIXELFORMAT_RGB888) {
        CopyRows(source, sourceOffset, areas);
    } else {
        for (const Rect& area : areas) Convert(source, sourceOffset, area);
    }
    if (locked) SDL_UnlockSurface(surface_);
}

// What of `area` lies in both the window and the source.
Rect SdlWindow::CopiedPart(const Surface& source, Point sourceOffset, const Rect& area) const
{
    Rect sourceBounds = source.Bounds().Offset(-sourceOffset.x, -sourceOffset.y);
    return area.Intersect({ 0, 0, surface_->w, surface_->h }).Intersect(sourceBounds);
}

// The window's pixels are the surface's format (0x00RRGGBB in 32 bits): the
// rows of every area are copied as they are, with no conversion.
void SdlWindow::CopyRows(const Surface& source, Point sourceOffset, std::span<const Rect> areas)
{
    for (const Rect& area : areas) {
        Rect part = CopiedPart(source, sourceOffset, area);
        std::size_t bytes = static_cast<std::size_t>(part.Width()) * sizeof(Pixel);
        for (int y = part.top; y < part.bottom; ++y) {
            const Pixel* from = source.Row(y + sourceOffset.y) + (part.left + sourceOffset.x);
            auto* to = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                       static_cast<std::ptrdiff_t>(part.left) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
            std::memcpy(to, from, bytes);
        }
    }
}

void SdlWindow::Convert(const Surface& source, Point sourceOffset, const Rect& area)
{
    Rect part = CopiedPart(source, sourceOffset, area);
    if (part.IsEmpty()) return;

    const Pixel* from = source.Row(part.top + sourceOffset.y) + (part.left + sourceOffset.x);
    int fromPitch = source.Width() * static_cast<int>(sizeof(Pixel));
    auto* to = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(part.top) * surface_->pitch +
               static_cast<std::ptrdiff_t>(part.left) * surface_->format->BytesPerPixel;
    SDL_ConvertPixels(part.Width(), part.Height(), SDL_PIXELFORMAT_RGB888, from, fromPitch, surface_->format->format,
                      to, surface_->pitch);
}

void SdlWindow::Update(std::span<const Rect> areas)
{
    if (!shown_) {
        shown_ = true;
        if (kind_ == Kind::Hosted) {
            Refresh();
            return;
        }
        SDL_ShowWindow(window_);
        if (kind_ == Kind::Saver) {
            Raise();
            Focus();
            Grab();
        }
        Refresh();
        return;
    }
    updates_.clear();
    for (const Rect& area : areas) {
        Rect part = area.Intersect({ 0, 0, rect_.Width(), rect_.Height() });
        if (!part.IsEmpty()) updates_.push_back(ToSdl(part));
    }
    if (updates_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
}

void SdlWindow::Refresh()
{
    if (!shown_) return;
    if (sharedImage_) {
        Rect all { 0, 0, rect_.Width(), rect_.Height() };
        sharedImage_->Put(std::span<const Rect>(&all, 1));
    } else if (surface_ != nullptr) {
        SDL_UpdateWindowSurface(window_);
    }
}

void SdlWindow::Raise()
{
    if (kind_ != Kind::Hosted) SDL_RaiseWindow(window_);
}

void SdlWindow::Focus()
{
    if (kind_ != Kind::Hosted) SDL_SetWindowInputFocus(window_);
}

// The grabs take hold while the window has the input focus.
void SdlWindow::Grab()
{
    SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
}

}  // namespace platform
