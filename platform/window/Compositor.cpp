#include "platform/window/Compositor.h"

#include <algorithm>

namespace platform {
namespace {

bool Covers(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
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
    composed_.Reset(width, height);
    damage_ = {};
    layoutChanged_ = false;
    views_.clear();
}

void Compositor::Damage(const Rect& screenArea)
{
    damage_ = damage_.Union(screenArea.Intersect(bounds_));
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

// The screen areas to show anew: the windows' changed rectangles and the damage.
void Compositor::CollectScreenAreas(const std::vector<WindowRecord*>& shown)
{
    screenAreas_.clear();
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
    // is presented. Otherwise the screen is composed as the display reads it.
    const Surface* sole = SoleCover(shown);
    bool onlyPoints = topPoints_.IsComplete();
    CollectScreenAreas(shown);
    composed_.Clear();
    if (sole == nullptr) {
        for (const WindowRecord* record : shown) composed_.AddBelow(*record->surface, record->rect);
    }
    damage_ = {};
    layoutChanged_ = false;

    PresentFrame frame;
    frame.screen = sole != nullptr ? static_cast<const PixelSource*>(sole) : &composed_;
    for (const Rect& area : screenAreas_) frame.changed = frame.changed.Union(area);
    frame.areas = screenAreas_;
    if (onlyPoints) frame.points = &topPoints_;
    frame.windows = views_;
    backend.Present(frame);
    return true;
}

}  // namespace platform
