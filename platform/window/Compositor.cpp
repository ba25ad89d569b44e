#include "platform/window/Compositor.h"

#include <algorithm>

namespace platform {
namespace {

bool Covers(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Copies the part of a window's surface that falls into `area` (screen coordinates).
void CopyWindowPart(Surface& screen, const Surface& surface, const Rect& windowRect, const Rect& area)
{
    Rect part = area.Intersect(windowRect)
                    .Intersect(Rect::FromSize(windowRect.left, windowRect.top, surface.Width(), surface.Height()));
    if (part.IsEmpty()) return;
    for (int y = part.top; y < part.bottom; ++y) {
        surface.ReadRow(y - windowRect.top, part.left - windowRect.left, part.right - windowRect.left,
                        screen.Row(y) + part.left);
    }
}

// A combo box's open list: shown over its owner without taking activation.
bool IsDropDown(const WindowRecord& record)
{
    return (record.style & WS_POPUP) != 0 && (record.style & WS_CAPTION) == 0 && record.owner != nullptr;
}

}  // namespace

void Compositor::Reset(int width, int height)
{
    bounds_ = { 0, 0, width, height };
    screen_ = Surface();
    screenStale_ = false;
    damage_ = {};
    layoutChanged_ = false;
    views_.clear();
}

void Compositor::Damage(const Rect& screenArea)
{
    damage_ = damage_.Union(screenArea.Intersect(bounds_));
}

void Compositor::Compose(const Rect& area, const std::vector<WindowRecord*>& shown)
{
    // Windows below the topmost one that covers the whole area cannot show
    // there, and neither can the desktop: composing starts from that window.
    std::size_t start = shown.size();  // one past the bottom-most window to copy
    bool covered = false;
    for (std::size_t i = 0; i < shown.size() && !covered; ++i) {
        const WindowRecord& record = *shown[i];
        Rect drawn = Rect::FromSize(record.rect.left, record.rect.top, record.surface->Width(),
                                    record.surface->Height());
        if (Covers(record.rect.Intersect(drawn), area)) {
            start = i + 1;
            covered = true;
        }
    }
    if (!covered) {
        for (int y = area.top; y < area.bottom; ++y) {
            std::fill(screen_.Row(y) + area.left, screen_.Row(y) + area.right, Pixel { 0 });
        }
    }
    for (std::size_t i = start; i-- > 0;) CopyWindowPart(screen_, *shown[i]->surface, shown[i]->rect, area);
}

const Surface* Compositor::SoleCover(const std::vector<WindowRecord*>& shown) const
{
    if (shown.size() != 1) return nullptr;
    const WindowRecord& record = *shown.front();
    const Surface& surface = *record.surface;
    if (record.rect != bounds_ || surface.Width() != bounds_.Width() || surface.Height() != bounds_.Height())
        return nullptr;
    return &surface;
}

// Takes what each shown window drew since the last present into its view.
// Returns whether any window drew.
bool Compositor::TakeWindowChanges(const std::vector<WindowRecord*>& shown, const Rect& desktop)
{
    views_.clear();
    windowAreas_.clear();
    firstArea_.clear();
    bool windowsChanged = false;
    // Points can show the top window's changes only where it is the screen
    // and nothing else is to be shown; elsewhere its changes are rectangles.
    bool pointsMayDo = SoleCover(shown) != nullptr && damage_.IsEmpty() && !layoutChanged_;
    topPoints_.Miss();
    for (WindowRecord* record : shown) {
        firstArea_.push_back(windowAreas_.size());
        PointLog* points = record == shown.front() && pointsMayDo ? &topPoints_ : nullptr;
        Rect changed = record->surface->TakeChanged(&windowAreas_, points);
        windowsChanged = windowsChanged || !changed.IsEmpty();
        TopLevelView view;
        view.id = record->serial;
        view.screenRect = record->rect;
        view.caption = record->text;
        view.coversDesktop = (record->style & WS_POPUP) != 0 && Covers(record->rect, desktop);
        view.dropDown = IsDropDown(*record);
        view.surface = record->surface.get();
        view.changed = changed;
        views_.push_back(std::move(view));
    }
    // The areas are all in place now: the views may point into them.
    for (std::size_t i = 0; i < views_.size(); ++i) {
        std::size_t end = i + 1 < views_.size() ? firstArea_[i + 1] : windowAreas_.size();
        views_[i].areas = std::span<const Rect>(windowAreas_).subspan(firstArea_[i], end - firstArea_[i]);
    }
    return windowsChanged;
}

// The screen areas to show anew: the windows' changed rectangles and the
// damage; all of the screen when the composed screen went stale.
void Compositor::CollectScreenAreas(const std::vector<WindowRecord*>& shown, bool sole)
{
    screenAreas_.clear();
    if (!sole && screenStale_) {
        screenAreas_.push_back(bounds_);
        return;
    }
    if (!damage_.IsEmpty()) screenAreas_.push_back(damage_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rect& place = shown[i]->rect;
        for (const Rect& area : views_[i].areas) {
            Rect onScreen = area.Offset(place.left, place.top).Intersect(bounds_);
            if (!onScreen.IsEmpty()) screenAreas_.push_back(onScreen);
        }
    }
}

bool Compositor::Present(DisplayBackend& backend, const std::vector<WindowRecord*>& shown, const Rect& desktop)
{
    bool windowsChanged = TakeWindowChanges(shown, desktop);
    if (damage_.IsEmpty() && !windowsChanged && !layoutChanged_) return false;

    // One shown window over the whole screen is the screen: its own surface
    // is presented, with nothing composed and no second copy of the screen.
    const Surface* sole = SoleCover(shown);
    bool onlyPoints = topPoints_.IsComplete();
    CollectScreenAreas(shown, sole != nullptr);
    if (sole != nullptr) {
        screenStale_ = true;
    } else {
        if (screen_.Width() != bounds_.Width() || screen_.Height() != bounds_.Height())
            screen_.Resize(bounds_.Width(), bounds_.Height(), 0);
        screenStale_ = false;
        for (const Rect& area : screenAreas_) Compose(area, shown);
    }
    damage_ = {};
    layoutChanged_ = false;

    PresentFrame frame;
    frame.screen = sole != nullptr ? sole : &screen_;
    for (const Rect& area : screenAreas_) frame.changed = frame.changed.Union(area);
    frame.areas = screenAreas_;
    if (onlyPoints) frame.points = &topPoints_;
    frame.windows = views_;
    backend.Present(frame);
    return true;
}

}  // namespace platform
