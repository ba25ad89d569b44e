#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/LockGuardian.h"
#include "platform/sdl/X11Window.h"

namespace platform {
namespace {

// One saver at a time on an X display. The running saver owns the display's
// selection "_POLYDRA_SAVER" with its window, for as long as that window
// lives; a saver that finds it owned leaves, as the system's running saver
// answers a request to start another. Elsewhere (Wayland) nothing is asked.
// This takes the selection for the saver's (not yet shown) window; false when
// another saver owns it. Asking and taking are one step under a server grab,
// so of two savers that start together one wins.
bool ClaimSaverSelection(SDL_Window* saverWindow)
{
    std::optional<X11Window> x11 = X11WindowOf(saverWindow);
    if (!x11) return true;
    Display* display = x11->display;
    Atom selection = XInternAtom(display, "_POLYDRA_SAVER", False);
    // A protected saver that its guardian started again after the last one
    // died takes the selection over: the server may not yet have closed the
    // dead saver's connection, and leaving would uncover the desktop.
    bool takeOver = StartedAgainByGuardian();
    XGrabServer(display);
    bool free = takeOver || XGetSelectionOwner(display, selection) == None;
    if (free) XSetSelectionOwner(display, selection, x11->window, CurrentTime);
    XUngrabServer(display);
    XFlush(display);
    return free;
}

// The window and its ancestors up to the root, checked against `ours`.
bool IsWithinAny(Display* display, Window window, std::span<const Window> ours)
{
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
        if (parent == root) return false;
        window = parent;
    }
    return false;
}

// Whether the X input focus lies on one of `windows` (or a window inside
// one), asked on the connection that SDL made them on; nullopt where SDL's
// video is not on X11.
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

std::optional<std::size_t> SaverIndex(const PresentFrame& frame)
{
    for (std::size_t i = 0; i < frame.windows.size(); ++i) {
        if (frame.windows[i].coversDesktop) return i;
    }
    return std::nullopt;
}

Rect SizeOf(const Rect& r)
{
    return { 0, 0, r.Width(), r.Height() };
}
Point TopLeft(const Rect& r)
{
    return { r.left, r.top };
}
Point Minus(Point a, Point b)
{
    return { a.x - b.x, a.y - b.y };
}

}  // namespace

SdlPresenter::SdlPresenter(const DisplayLayout& layout, std::unique_ptr<SdlWindow> host)
    : layout_(layout), saver_(std::move(host))
{
}

void SdlPresenter::Present(const PresentFrame& frame)
{
    topmost_ = frame.windows.empty() ? std::nullopt : std::optional(frame.windows.front().id);
    if (std::optional<std::size_t> saver = SaverIndex(frame)) {
        mirrors_.clear();
        PresentSaver(frame, *saver);
    } else {
        if (saver_ && !saver_->IsHosted()) saver_.reset();
        saverId_ = 0;
        aboveSaver_.clear();
        PresentWindows(frame);
    }
}

// The saver window shows the composed screen. Where the displays reach
// beyond it, it shows the saver's own pixels and the windows above the saver
// over them, and black outside the saver.
void SdlPresenter::PresentSaver(const PresentFrame& frame, std::size_t saverIndex)
{
    const TopLevelView& saver = frame.windows[saverIndex];
    const Rect& cover = layout_.cover;
    if (anotherSaverRuns_) return;
    if (!saver_ || (saverId_ != saver.id && !saver_->IsHosted())) {
        saver_.reset();  // the old window goes first, and the selection it holds with it
        saver_ = SdlWindow::Create(SdlWindow::Kind::Saver, saver.caption, layout_.ToSdl(cover), layout_.scale);
        if (!saver_) return;
        if (!ClaimSaverSelection(saver_->Native())) {
            saver_.reset();
            anotherSaverRuns_ = true;
            return;
        }
    }
    saver_->Place(layout_.ToSdl(cover));  // the displays may have changed
    saverId_ = saver.id;
    saver_->SetTitle(saver.caption);
    if (PutScreenPoints(frame, saverIndex)) return;
    // Lost pixels are copied anew from the screen, and what lies beyond it
    // is cleared before it is drawn: nothing needs clearing first.
    bool everything = saver_->BeginCopy(true);
    Point coverOrigin = TopLeft(cover);  // where the window's pixel (0, 0) is
    std::span<const TopLevelView> above = frame.windows.first(saverIndex);

    // Where the displays reach beyond the screen: what changed out there,
    // cleared and drawn from the saver and the windows over it.
    const PixelSource* screen = frame.screen;
    Rect screenArea = screen != nullptr ? screen->Bounds() : Rect {};
    Rect beyond;
    if (cover.Intersect(screenArea) != cover) {
        beyond = everything ? cover : ChangedBeyondScreen(saver, above);
        saver_->Clear(beyond.Offset(-coverOrigin.x, -coverOrigin.y));
        CopyView(saver, beyond);
        for (auto view = above.rbegin(); view != above.rend(); ++view) CopyView(*view, beyond);
    }
    RememberAboveSaver(above);

    // On the screen itself the composed pixels are the ones to show.
    updates_.clear();
    auto addComposed = [&](const Rect& area) {
        Rect inWindow = area.Offset(-coverOrigin.x, -coverOrigin.y);
        if (!inWindow.IsEmpty()) updates_.push_back(inWindow);
    };
    if (screen != nullptr) {
        if (everything) {
            addComposed(cover);
        } else {
            for (const Rect& area : frame.areas) addComposed(area);
        }
        addComposed(beyond.Intersect(screenArea));
        saver_->Copy(*screen, coverOrigin, updates_);
    }
    if (!beyond.IsEmpty()) updates_.push_back(beyond.Offset(-coverOrigin.x, -coverOrigin.y));
    saver_->Update(updates_);
}

// Where the screen is all that the saver window shows and the present is
// of pixels set one by one, the display draws them itself.
bool SdlPresenter::PutScreenPoints(const PresentFrame& frame, std::size_t saverIndex)
{
    const PixelSource* screen = frame.screen;
    if (screen == nullptr || frame.points == nullptr || layout_.cover != screen->Bounds()) return false;
    if (!saver_->PutPoints(*screen, *frame.points)) return false;
    RememberAboveSaver(frame.windows.first(saverIndex));
    return true;
}

void SdlPresenter::RememberAboveSaver(std::span<const TopLevelView> above)
{
    aboveSaver_.clear();
    for (const TopLevelView& view : above) aboveSaver_.emplace_back(view.id, view.screenRect);
}

// What changed in the saver and the windows over it, and where windows over
// it came, went, moved or were restacked since the last present.
Rect SdlPresenter::ChangedBeyondScreen(const TopLevelView& saver, std::span<const TopLevelView> above) const
{
    bool restacked = above.size() != aboveSaver_.size() ||
                     !std::equal(above.begin(), above.end(), aboveSaver_.begin(),
                                 [](const TopLevelView& view, const auto& last) { return view.id == last.first; });
    Rect changed = saver.changed.Offset(saver.screenRect.left, saver.screenRect.top);
    for (const TopLevelView& view : above) {
        changed = changed.Union(view.changed.Offset(view.screenRect.left, view.screenRect.top));
        auto last = std::find_if(aboveSaver_.begin(), aboveSaver_.end(),
                                 [&view](const auto& w) { return w.first == view.id; });
        if (restacked || last == aboveSaver_.end() || last->second != view.screenRect) {
            changed = changed.Union(view.screenRect);
            if (last != aboveSaver_.end()) changed = changed.Union(last->second);
        }
    }
    for (const auto& [id, rect] : aboveSaver_) {
        bool gone = std::none_of(above.begin(), above.end(), [id = id](const TopLevelView& v) { return v.id == id; });
        if (gone) changed = changed.Union(rect);
    }
    return changed.Intersect(layout_.cover);
}

// Copies a window's pixels that fall into `area` into the saver window.
void SdlPresenter::CopyView(const TopLevelView& view, const Rect& area)
{
    if (view.surface == nullptr) return;
    Point coverOrigin = TopLeft(layout_.cover);
    Rect part = area.Intersect(view.screenRect).Offset(-coverOrigin.x, -coverOrigin.y);
    saver_->Copy(*view.surface, Minus(coverOrigin, TopLeft(view.screenRect)), part);
}

void SdlPresenter::PresentWindows(const PresentFrame& frame)
{
    std::vector<std::uint32_t> previousOrder;
    for (const Mirror& mirror : mirrors_) previousOrder.push_back(mirror.id);

    std::vector<Mirror> shown;
    for (const TopLevelView& view : frame.windows) {
        std::unique_ptr<SdlWindow> window = TakeMirror(view.id);
        Rect placed = layout_.ToSdl(view.screenRect);
        SdlWindow::Kind kind = view.dropDown ? SdlWindow::Kind::DropDown : SdlWindow::Kind::Ordinary;
        if (!window) window = SdlWindow::Create(kind, view.caption, placed, layout_.scale);
        if (!window) continue;
        window->Place(placed);
        window->SetTitle(view.caption);
        bool copiesAll = view.surface != nullptr && view.surface->Width() >= view.screenRect.Width() &&
                         view.surface->Height() >= view.screenRect.Height();
        Rect area = window->BeginCopy(copiesAll) ? SizeOf(view.screenRect) : view.changed;
        if (view.surface != nullptr) window->Copy(*view.surface, { 0, 0 }, area);
        window->Update(area);
        shown.push_back({ view.id, std::move(window) });
    }
    mirrors_ = std::move(shown);  // the windows that were not presented again close
    Restack(std::move(previousOrder));
}

std::unique_ptr<SdlWindow> SdlPresenter::TakeMirror(std::uint32_t id)
{
    auto mirror = std::find_if(mirrors_.begin(), mirrors_.end(), [id](const Mirror& m) { return m.id == id; });
    if (mirror == mirrors_.end()) return nullptr;
    return std::move(mirror->window);
}

// Raises the windows whose place in the stack changed, from the lowest of
// them up, and gives the top window the keyboard when it changed.
void SdlPresenter::Restack(std::vector<std::uint32_t> previousOrder)
{
    std::erase_if(previousOrder, [this](std::uint32_t id) {
        return std::none_of(mirrors_.begin(), mirrors_.end(), [id](const Mirror& m) { return m.id == id; });
    });
    std::size_t count = mirrors_.size();
    std::size_t inPlace = 0;  // windows from the bottom up that kept their place
    if (!stackingDisturbed_) {
        while (inPlace < count && inPlace < previousOrder.size() &&
               previousOrder[previousOrder.size() - 1 - inPlace] == mirrors_[count - 1 - inPlace].id) {
            ++inPlace;
        }
    }
    if (inPlace < count) {
        RaiseFrom(inPlace);
    } else if (const Mirror* top = KeyboardTop(); top != nullptr && top->id != focused_) {
        FocusKeyboardTop();
    }
}

// Raises the windows from the index-th from the bottom up, and focuses the top one.
void SdlPresenter::RaiseFrom(std::size_t index)
{
    std::size_t count = mirrors_.size();
    for (std::size_t i = index; i < count; ++i) mirrors_[count - 1 - i].window->Raise();
    FocusKeyboardTop();
    stackingDisturbed_ = false;
}

const SdlPresenter::Mirror* SdlPresenter::KeyboardTop() const
{
    auto top = std::find_if(mirrors_.begin(), mirrors_.end(), [](const Mirror& m) { return !m.window->IsDropDown(); });
    return top != mirrors_.end() ? &*top : nullptr;
}

void SdlPresenter::FocusKeyboardTop()
{
    const Mirror* top = KeyboardTop();
    if (top == nullptr) return;
    top->window->Focus();
    focused_ = top->id;
}

std::optional<MirroredWindow> SdlPresenter::WindowOf(Uint32 sdlWindowId) const
{
    // The saver may show on several SDL windows (one a display on Wayland).
    if (std::optional<Point> part = saver_ && saverId_ != 0 ? saver_->PartOrigin(sdlWindowId) : std::nullopt) {
        Point origin { layout_.cover.left + part->x, layout_.cover.top + part->y };
        return MirroredWindow { saverId_, origin, layout_.scale };
    }
    for (const Mirror& mirror : mirrors_) {
        if (mirror.window->Id() == sdlWindowId) {
            return MirroredWindow { mirror.id, layout_.FromSdl(TopLeft(mirror.window->ScreenRect())), layout_.scale };
        }
    }
    return std::nullopt;
}

SDL_Window* SdlPresenter::AnyWindow() const
{
    if (saver_) return saver_->Native();
    return mirrors_.empty() ? nullptr : mirrors_.front().window->Native();
}

void SdlPresenter::Refresh(Uint32 sdlWindowId)
{
    if (saver_ && saver_->Id() == sdlWindowId) saver_->Refresh();
    for (const Mirror& mirror : mirrors_) {
        if (mirror.window->Id() == sdlWindowId) mirror.window->Refresh();
    }
}

bool SdlPresenter::NoteFocus(Uint32 sdlWindowId)
{
    auto mirror = std::find_if(mirrors_.begin(), mirrors_.end(),
                               [sdlWindowId](const Mirror& m) { return m.window->Id() == sdlWindowId; });
    if (mirror != mirrors_.end() && mirror->window->IsDropDown()) {
        FocusKeyboardTop();
        return false;
    }
    const Mirror* top = KeyboardTop();
    if (top != nullptr && top->window->Id() != sdlWindowId) stackingDisturbed_ = true;
    return true;
}

bool SdlPresenter::NoteFocusLost(Uint32 sdlWindowId)
{
    if (saver_ && saver_->Id() == sdlWindowId) {
        saver_->Raise();
        saver_->Focus();
        return false;
    }
    if (mirrors_.empty()) return false;
    std::vector<SDL_Window*> ours;
    for (const Mirror& mirror : mirrors_) ours.push_back(mirror.window->Native());
    std::optional<bool> keptByUs = X11FocusIsAmong(ours);
    return keptByUs.has_value() && !*keptByUs;
}

std::optional<Point> SdlPresenter::NoteMoved(Uint32 sdlWindowId, Point sdlPosition)
{
    for (const Mirror& mirror : mirrors_) {
        if (mirror.window->Id() != sdlWindowId || mirror.window->IsDropDown()) continue;
        if (!mirror.window->Follow(sdlPosition)) return std::nullopt;
        return layout_.FromSdl(sdlPosition);
    }
    return std::nullopt;
}

void SdlPresenter::RestoreStacking()
{
    if (stackingDisturbed_) RaiseFrom(0);
}

}  // namespace platform
