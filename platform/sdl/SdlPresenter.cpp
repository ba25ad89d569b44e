#include "platform/sdl/SdlPresenter.h"

#include <algorithm>

namespace platform {
namespace {

const TopLevelView* SaverView(const PresentFrame& frame)
{
    auto saver = std::find_if(frame.windows.begin(), frame.windows.end(),
                              [](const TopLevelView& view) { return view.coversDesktop; });
    return saver != frame.windows.end() ? &*saver : nullptr;
}

Rect SizeOf(const Rect& r) { return { 0, 0, r.Width(), r.Height() }; }
Point TopLeft(const Rect& r) { return { r.left, r.top }; }
Point Minus(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }

}  // namespace

SdlPresenter::SdlPresenter(const Rect& desktop, std::unique_ptr<SdlWindow> host)
    : desktop_(desktop), saver_(std::move(host))
{
}

void SdlPresenter::Present(const PresentFrame& frame)
{
    topmost_ = frame.windows.empty() ? std::nullopt : std::optional(frame.windows.front().id);
    if (const TopLevelView* saver = SaverView(frame)) {
        mirrors_.clear();
        PresentSaver(frame, *saver);
    } else {
        if (saver_ && !saver_->IsHosted()) saver_.reset();
        saverId_ = 0;
        PresentWindows(frame);
    }
}

// The saver window shows the composed screen. Where the desktop reaches
// beyond it (further displays) it shows the saver's own pixels.
void SdlPresenter::PresentSaver(const PresentFrame& frame, const TopLevelView& saver)
{
    if (!saver_ || (saverId_ != saver.id && !saver_->IsHosted())) {
        saver_ = SdlWindow::Create(SdlWindow::Kind::Saver, saver.caption, desktop_);
        if (!saver_) return;
    }
    saverId_ = saver.id;
    saver_->SetTitle(saver.caption);
    bool everything = saver_->BeginCopy();
    Point desktopOrigin = TopLeft(desktop_);
    Rect whole = SizeOf(desktop_);

    Rect updated;
    const Surface* screen = frame.screen;
    bool screenCoversDesktop = screen != nullptr && desktop_.Intersect(screen->Bounds()) == desktop_;
    if (!screenCoversDesktop && saver.surface != nullptr) {
        Point windowOrigin = Minus(TopLeft(saver.screenRect), desktopOrigin);
        Rect own = everything ? whole : saver.changed.Offset(windowOrigin.x, windowOrigin.y);
        saver_->Copy(*saver.surface, Minus({ 0, 0 }, windowOrigin), own);
        updated = own;
    }
    if (screen != nullptr) {
        Rect composed = everything ? whole : frame.changed.Offset(-desktopOrigin.x, -desktopOrigin.y);
        saver_->Copy(*screen, desktopOrigin, composed);
        updated = updated.Union(composed);
    }
    saver_->Update(updated);
}

void SdlPresenter::PresentWindows(const PresentFrame& frame)
{
    std::vector<std::uint32_t> previousOrder;
    for (const Mirror& mirror : mirrors_) previousOrder.push_back(mirror.id);

    std::vector<Mirror> shown;
    for (const TopLevelView& view : frame.windows) {
        std::unique_ptr<SdlWindow> window = TakeMirror(view.id);
        if (!window) window = SdlWindow::Create(SdlWindow::Kind::Ordinary, view.caption, view.screenRect);
        if (!window) continue;
        window->Place(view.screenRect);
        window->SetTitle(view.caption);
        Rect area = window->BeginCopy() ? SizeOf(view.screenRect) : view.changed;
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
    bool hadWindows = !previousOrder.empty();
    std::uint32_t previousTop = hadWindows ? previousOrder.front() : 0;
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
    } else if (count > 0 && (!hadWindows || previousTop != mirrors_.front().id)) {
        mirrors_.front().window->Focus();
    }
}

// Raises the windows from the index-th from the bottom up, and focuses the top one.
void SdlPresenter::RaiseFrom(std::size_t index)
{
    std::size_t count = mirrors_.size();
    for (std::size_t i = index; i < count; ++i) mirrors_[count - 1 - i].window->Raise();
    if (count > 0) mirrors_.front().window->Focus();
    stackingDisturbed_ = false;
}

std::optional<MirroredWindow> SdlPresenter::WindowOf(Uint32 sdlWindowId) const
{
    if (saver_ && saverId_ != 0 && saver_->Id() == sdlWindowId) return MirroredWindow { saverId_, TopLeft(desktop_) };
    for (const Mirror& mirror : mirrors_) {
        if (mirror.window->Id() == sdlWindowId) return MirroredWindow { mirror.id, TopLeft(mirror.window->ScreenRect()) };
    }
    return std::nullopt;
}

Uint32 SdlPresenter::SdlWindowOf(std::uint32_t platformWindowId) const
{
    if (saver_ && saverId_ != 0) return saver_->Id();
    for (const Mirror& mirror : mirrors_) {
        if (mirror.id == platformWindowId) return mirror.window->Id();
    }
    return 0;
}

void SdlPresenter::Refresh(Uint32 sdlWindowId)
{
    if (saver_ && saver_->Id() == sdlWindowId) saver_->Refresh();
    for (const Mirror& mirror : mirrors_) {
        if (mirror.window->Id() == sdlWindowId) mirror.window->Refresh();
    }
}

void SdlPresenter::NoteFocus(Uint32 sdlWindowId)
{
    if (!mirrors_.empty() && mirrors_.front().window->Id() != sdlWindowId) stackingDisturbed_ = true;
}

void SdlPresenter::NoteFocusLost(Uint32 sdlWindowId)
{
    if (!saver_ || saver_->Id() != sdlWindowId) return;
    saver_->Raise();
    saver_->Focus();
}

void SdlPresenter::RestoreStacking()
{
    if (stackingDisturbed_) RaiseFrom(0);
}

}  // namespace platform
