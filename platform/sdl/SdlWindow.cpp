#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/HostWindow.h"

namespace platform {
namespace {

Uint32 FlagsFor(SdlWindow::Kind kind)
{
    // The platform draws every frame and caption itself: the window manager
    // adds none, and a window's pixel (0, 0) is the platform window's corner.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (kind == SdlWindow::Kind::Saver) flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    // On X11 a popup menu is override-redirect, with the popup-menu window type.
    if (kind == SdlWindow::Kind::DropDown) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

SDL_Rect ToSdl(const Rect& r)
{
    return { r.left, r.top, r.Width(), r.Height() };
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(Kind kind, const std::string& title, const Rect& screenRect, int scale)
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
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, kind, title, screenRect, scale));
}

std::unique_ptr<SdlWindow> SdlWindow::Host(unsigned long xWindow, int scale)
{
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(xWindow)));
    if (window == nullptr) return nullptr;
    WatchHostExposure(window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, Kind::Hosted, "", Rect::FromSize(0, 0, width, height), scale));
}

SdlWindow::SdlWindow(SDL_Window* window, Kind kind, const std::string& title, const Rect& screenRect, int scale)
    : window_(window), kind_(kind), title_(title), rect_(screenRect), scale_(scale)
{
}

SdlWindow::~SdlWindow()
{
    points_.reset();  // the graphics contexts go before the window
    images_.reset();
    SDL_DestroyWindow(window_);
}

void SdlWindow::Place(const Rect& screenRect)
{
    if (screenRect == rect_ || kind_ == Kind::Hosted) return;
    if (screenRect.left != rect_.left || screenRect.top != rect_.top) {
        SDL_SetWindowPosition(window_, screenRect.left, screenRect.top);
        constexpr std::size_t remembered = 16;
        if (requested_.size() == remembered) requested_.erase(requested_.begin());
        requested_.push_back({ screenRect.left, screenRect.top });
    }
    if (screenRect.Width() != rect_.Width() || screenRect.Height() != rect_.Height()) {
        SDL_SetWindowSize(window_, std::max(1, screenRect.Width()), std::max(1, screenRect.Height()));
        surface_ = nullptr;  // the next copy takes the new surface and fills all of it
        imageLost_ = true;
    }
    rect_ = screenRect;
}

bool SdlWindow::Follow(Point position)
{
    auto asked = std::find(requested_.begin(), requested_.end(), position);
    if (asked != requested_.end()) {
        requested_.erase(requested_.begin(), asked + 1);
        return false;
    }
    requested_.clear();
    if (position.x == rect_.left && position.y == rect_.top) return false;
    rect_ = Rect::FromSize(position.x, position.y, rect_.Width(), rect_.Height());
    return true;
}

void SdlWindow::SetTitle(const std::string& title)
{
    if (title == title_ || kind_ == Kind::Hosted) return;
    SDL_SetWindowTitle(window_, title.c_str());
    title_ = title;
}

bool SdlWindow::PutPoints(const PixelSource& source, const PointLog& points)
{
    bool fits = source.Width() == rect_.Width() && source.Height() == rect_.Height();
    fits = fits && scale_ == 1;  // the server draws single pixels
    if (!shown_ || refreshWanted_ || imageLost_ || !fits || pointsRefused_ || !OwnsScreen()) return false;
    if (!points_) {
        points_ = X11PointPainter::Create(window_);
        pointsRefused_ = !points_;
        if (!points_) return false;
    }
    points_->Draw(points, source);
    // SDL's surface no longer holds what the window shows: the next copy fills all of it.
    surface_ = nullptr;
    return true;
}

bool SdlWindow::PutsImages()
{
    if (!imagesTried_) {
        imagesTried_ = true;
        if (OwnsScreen() && scale_ == 1) images_ = X11ImagePainter::Create(window_);
    }
    return images_ != nullptr;
}

bool SdlWindow::BeginCopy(bool willCopyAll)
{
    if (PutsImages()) {
        bool lost = !shown_ || refreshWanted_ || imageLost_;
        refreshWanted_ = false;
        imageLost_ = false;
        if (lost && !willCopyAll) Clear(WindowArea());
        return lost;
    }
    refreshWanted_ = false;
    SDL_Surface* previous = surface_;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_ == previous) return false;
    if (!willCopyAll) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    return true;
}

void SdlWindow::Clear(const Rect& area)
{
    if (images_) {
        Show();  // what is put on a window not yet shown is lost
        images_->Clear(area.Intersect(WindowArea()));
        return;
    }
    if (surface_ == nullptr) return;
    Rect part = Scaled(area).Intersect({ 0, 0, surface_->w, surface_->h });
    if (part.IsEmpty()) return;
    SDL_Rect rect = ToSdl(part);
    SDL_FillRect(surface_, &rect, SDL_MapRGB(surface_->format, 0, 0, 0));
}

void SdlWindow::Copy(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas)
{
    if (images_) {
        Show();
        for (const Rect& area : areas) images_->Put(source, sourceOffset, area.Intersect(WindowArea()));
        return;
    }
    if (surface_ == nullptr) return;
    bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    if (scale_ != 1) {
        for (const Rect& area : areas) CopyScaled(source, sourceOffset, area);
    } else if (surface_->format->format == SDL_PIXELFORMAT_RGB888) {
        CopyRows(source, sourceOffset, areas);
    } else {
        for (const Rect& area : areas) Convert(source, sourceOffset, area);
    }
    if (locked) SDL_UnlockSurface(surface_);
}

// What of `area` lies in both the window and the source.
Rect SdlWindow::CopiedPart(const PixelSource& source, Point sourceOffset, const Rect& area) const
{
    Rect sourceBounds = source.Bounds().Offset(-sourceOffset.x, -sourceOffset.y);
    return area.Intersect({ 0, 0, surface_->w / scale_, surface_->h / scale_ }).Intersect(sourceBounds);
}

// Each source pixel as scale x scale window pixels: a row is widened once,
// then copied to the scale rows it covers.
void SdlWindow::CopyScaled(const PixelSource& source, Point sourceOffset, const Rect& area)
{
    Rect part = CopiedPart(source, sourceOffset, area);
    if (part.IsEmpty()) return;
    int bytesPerPixel = surface_->format->BytesPerPixel;
    bool asIs = surface_->format->format == SDL_PIXELFORMAT_RGB888;
    std::vector<Uint8>& row = scaledRow_;
    row.resize(static_cast<std::size_t>(part.Width()) * scale_ * bytesPerPixel);
    sourceRow_.resize(static_cast<std::size_t>(part.Width()));
    for (int y = part.top; y < part.bottom; ++y) {
        const Pixel* from = sourceRow_.data();
        source.ReadRow(y + sourceOffset.y, part.left + sourceOffset.x, part.right + sourceOffset.x, sourceRow_.data());
        Uint8* out = row.data();
        for (int x = 0; x < part.Width(); ++x) {
            Uint32 value = asIs ? from[x]
                                : SDL_MapRGB(surface_->format, static_cast<Uint8>(from[x] >> 16),
                                             static_cast<Uint8>(from[x] >> 8), static_cast<Uint8>(from[x]));
            for (int copy = 0; copy < scale_; ++copy, out += bytesPerPixel) std::memcpy(out, &value, bytesPerPixel);
        }
        for (int copy = 0; copy < scale_; ++copy) {
            auto* to = static_cast<Uint8*>(surface_->pixels) +
                       static_cast<std::ptrdiff_t>(y * scale_ + copy) * surface_->pitch +
                       static_cast<std::ptrdiff_t>(part.left) * scale_ * bytesPerPixel;
            std::memcpy(to, row.data(), row.size());
        }
    }
}

// The window's pixels are the surface's format (0x00RRGGBB in 32 bits): the
// rows of every area are copied as they are, with no conversion.
void SdlWindow::CopyRows(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas)
{
    for (const Rect& area : areas) {
        Rect part = CopiedPart(source, sourceOffset, area);
        for (int y = part.top; y < part.bottom; ++y) {
            auto* to = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                       static_cast<std::ptrdiff_t>(part.left) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
            source.ReadRow(y + sourceOffset.y, part.left + sourceOffset.x, part.right + sourceOffset.x,
                           reinterpret_cast<Pixel*>(to));
        }
    }
}

void SdlWindow::Convert(const PixelSource& source, Point sourceOffset, const Rect& area)
{
    Rect part = CopiedPart(source, sourceOffset, area);
    if (part.IsEmpty()) return;

    // Row by row through one row of 32-bit pixels: the source may be indexed.
    sourceRow_.resize(static_cast<std::size_t>(part.Width()));
    int rowPitch = part.Width() * static_cast<int>(sizeof(Pixel));
    for (int y = part.top; y < part.bottom; ++y) {
        source.ReadRow(y + sourceOffset.y, part.left + sourceOffset.x, part.right + sourceOffset.x, sourceRow_.data());
        auto* to = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                   static_cast<std::ptrdiff_t>(part.left) * surface_->format->BytesPerPixel;
        SDL_ConvertPixels(part.Width(), 1, SDL_PIXELFORMAT_RGB888, sourceRow_.data(), rowPitch,
                          surface_->format->format, to, surface_->pitch);
    }
}

void SdlWindow::Show()
{
    if (shown_) return;
    shown_ = true;
    if (kind_ == Kind::Hosted) return;
    SDL_ShowWindow(window_);
    if (kind_ == Kind::Saver) {
        Raise();
        Focus();
        Grab();
    }
}

void SdlWindow::Update(std::span<const Rect> areas)
{
    if (images_) {
        Show();
        images_->Flush();  // the pixels went with the copy
        return;
    }
    if (!shown_) {
        Show();
        Refresh();
        return;
    }
    updates_.clear();
    for (const Rect& area : areas) {
        Rect part = Scaled(area).Intersect({ 0, 0, rect_.Width(), rect_.Height() });
        if (!part.IsEmpty()) updates_.push_back(ToSdl(part));
    }
    if (updates_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
}

void SdlWindow::Refresh()
{
    if (!shown_) return;
    if (images_) {
        refreshWanted_ = true;  // the next present copies all of the window
        return;
    }
    if (surface_ != nullptr) {
        SDL_UpdateWindowSurface(window_);
    } else {
        refreshWanted_ = true;  // the next present copies all of the window
    }
}

void SdlWindow::Raise()
{
    if (kind_ != Kind::Hosted) SDL_RaiseWindow(window_);
}

// A drop-down list leaves the keyboard with the dialog it belongs to.
void SdlWindow::Focus()
{
    if (kind_ != Kind::Hosted && kind_ != Kind::DropDown) SDL_SetWindowInputFocus(window_);
}

// The grabs take hold while the window has the input focus.
void SdlWindow::Grab()
{
    SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
}

}  // namespace platform
