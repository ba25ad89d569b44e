#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/sdl/HostWindow.h"

namespace platform {
namespace {

bool IsOnWayland()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "wayland";
}

Uint32 FlagsFor(SdlWindow::Kind kind)
{
    // The platform draws every frame and caption itself: the window manager
    // adds none, and a window's pixel (0, 0) is the platform window's corner.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (kind == SdlWindow::Kind::Saver) flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    bool wayland = IsOnWayland();
    // On X11 a popup menu is override-redirect, with the popup-menu window
    // type. SDL 2.26 makes a Wayland popup from a positioner that it leaves
    // incomplete, which the compositor refuses by ending the connection:
    // there the list is a window like the others.
    if (kind == SdlWindow::Kind::DropDown) flags |= SDL_WINDOW_SKIP_TASKBAR | (wayland ? 0 : SDL_WINDOW_POPUP_MENU);
    // A Wayland compositor places, stacks and focuses every window itself:
    // the saver asks to be full screen, which puts it above the desktop's panels.
    if (kind == SdlWindow::Kind::Saver && wayland) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    // On Wayland the saver's first window is full screen on the first display
    // (AddOutputs makes the others), which SDL finds from where it is asked to be.
    Rect asked = screenRect;
    SDL_Rect first {};
    if (kind == Kind::Saver && IsOnWayland() && SDL_GetDisplayBounds(0, &first) == 0)
        asked = Rect::FromSize(first.x, first.y, first.w, first.h);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), asked.left, asked.top, std::max(1, asked.Width()),
                                          std::max(1, asked.Height()), FlagsFor(kind));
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
    if (kind == Kind::Hosted) return;
    if (std::unique_ptr<WaylandFramebuffer> framebuffer = WaylandFramebuffer::Create(window)) {
        outputs_.push_back({ window, std::move(framebuffer), { 0, 0, rect_.Width(), rect_.Height() } });
        if (kind == Kind::Saver) AddOutputs();
    }
}

// The saver is full screen on the first display; every further display gets
// a full-screen window of its own. SDL's display bounds say where each lies.
void SdlWindow::AddOutputs()
{
    SDL_Rect first {};
    if (SDL_GetDisplayBounds(0, &first) != 0) return;
    outputs_.front().part = Rect::FromSize(first.x - rect_.left, first.y - rect_.top, first.w, first.h);
    for (int display = 1; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds {};
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        SDL_Window* window = SDL_CreateWindow(title_.c_str(),
                                              static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display)),
                                              static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display)), bounds.w,
                                              bounds.h, FlagsFor(kind_));
        if (window == nullptr) continue;
        std::unique_ptr<WaylandFramebuffer> framebuffer = WaylandFramebuffer::Create(window);
        if (!framebuffer) {
            SDL_DestroyWindow(window);
            continue;
        }
        outputs_.push_back({ window, std::move(framebuffer),
                             Rect::FromSize(bounds.x - rect_.left, bounds.y - rect_.top, bounds.w, bounds.h) });
    }
}

std::optional<Point> SdlWindow::PartOrigin(Uint32 sdlWindowId) const
{
    if (outputs_.empty()) return sdlWindowId == Id() ? std::optional(Point {}) : std::nullopt;
    for (const Output& output : outputs_) {
        if (SDL_GetWindowID(output.window) == sdlWindowId)
            return Point { output.part.left / scale_, output.part.top / scale_ };
    }
    return std::nullopt;
}

SdlWindow::~SdlWindow()
{
    points_.reset();  // the graphics contexts go before the window
    images_.reset();
    for (Output& output : outputs_) {
        output.framebuffer.reset();  // and the buffers on its surface
        if (output.window != window_) SDL_DestroyWindow(output.window);
    }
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
        if (outputs_.size() == 1) outputs_.front().part = { 0, 0, screenRect.Width(), screenRect.Height() };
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
    if (!outputs_.empty()) return BeginOutputs(willCopyAll);
    SDL_Surface* previous = surface_;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_ == previous) return false;
    if (!willCopyAll) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    return true;
}

// Each output's buffer, up to date; true when one of them is new.
bool SdlWindow::BeginOutputs(bool willCopyAll)
{
    bool anyLost = false;
    for (Output& output : outputs_) {
        bool lost = false;
        output.surface = output.framebuffer->Begin(output.part.Width(), output.part.Height(), lost);
        if (output.surface != nullptr && lost && !willCopyAll)
            SDL_FillRect(output.surface, nullptr, SDL_MapRGB(output.surface->format, 0, 0, 0));
        anyLost = anyLost || lost;
    }
    surface_ = outputs_.front().surface;
    return anyLost;
}

void SdlWindow::Clear(const Rect& area)
{
    if (images_) {
        Show();  // what is put on a window not yet shown is lost
        images_->Clear(area.Intersect(WindowArea()));
        return;
    }
    if (!outputs_.empty()) {
        for (const Output& output : outputs_) {
            Rect part = Scaled(area).Intersect(output.part).Offset(-output.part.left, -output.part.top);
            SDL_Rect rect = ToSdl(part);
            if (output.surface != nullptr && !part.IsEmpty())
                SDL_FillRect(output.surface, &rect, SDL_MapRGB(output.surface->format, 0, 0, 0));
        }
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
    if (!outputs_.empty()) {
        CopyToOutputs(source, sourceOffset, areas);
        return;
    }
    CopyAreas(source, sourceOffset, areas);
}

// Every output's buffer takes what falls in its part, moved to its top-left.
void SdlWindow::CopyToOutputs(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas)
{
    for (const Output& output : outputs_) {
        Point origin { output.part.left / scale_, output.part.top / scale_ };
        shifted_.clear();
        for (const Rect& area : areas) shifted_.push_back(area.Offset(-origin.x, -origin.y));
        surface_ = output.surface;
        CopyAreas(source, { sourceOffset.x + origin.x, sourceOffset.y + origin.y }, shifted_);
    }
    surface_ = outputs_.front().surface;
}

void SdlWindow::CopyAreas(const PixelSource& source, Point sourceOffset, std::span<const Rect> areas)
{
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
    for (const Output& output : outputs_) {
        if (output.window != window_) SDL_ShowWindow(output.window);
    }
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
        if (!outputs_.empty()) {
            UpdateOutputs(areas, true);
            return;
        }
        Refresh();
        return;
    }
    if (!outputs_.empty()) {
        UpdateOutputs(areas, false);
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

// Each output gives the compositor its buffer with the areas in its part
// (all of it when `everything`); an output that nothing changed in commits nothing.
void SdlWindow::UpdateOutputs(std::span<const Rect> areas, bool everything)
{
    for (const Output& output : outputs_) {
        if (output.surface == nullptr) continue;
        Rect bounds { 0, 0, output.part.Width(), output.part.Height() };
        updates_.clear();
        if (everything) updates_.push_back(ToSdl(bounds));
        for (const Rect& area : areas) {
            if (everything) break;
            Rect part = Scaled(area).Offset(-output.part.left, -output.part.top).Intersect(bounds);
            if (!part.IsEmpty()) updates_.push_back(ToSdl(part));
        }
        if (!updates_.empty()) output.framebuffer->Commit(updates_);
    }
}

void SdlWindow::Refresh()
{
    if (!shown_) return;
    if (images_) {
        refreshWanted_ = true;  // the next present copies all of the window
        return;
    }
    if (surface_ != nullptr) {
        // A compositor keeps the last buffer it was given: nothing to give again.
        if (outputs_.empty()) SDL_UpdateWindowSurface(window_);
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
