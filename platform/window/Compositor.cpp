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
    Rect part = area.Intersect(windowRect).Intersect(Rect::FromSize(windowRect.left, windowRect.top,
                                                                   surface.Width(), surface.Height()));
    if (part.IsEmpty()) return;
    for (int y = part.top; y < part.bottom; ++y) {
        const Pixel* from = surface.Row(y - windowRect.top) + (part.left - windowRect.left);
        std::copy(from, from + part.Width(), screen.Row(y) + part.left);
    }
}

}  // namespace

void Compositor::Reset(int width, int height)
{
    screen_.Resize(width, height, 0);
    screen_.TakeChanged();
    damage_ = {};
    layoutChanged_ = false;
    views_.clear();
}

void Compositor::Damage(const Rect& screenArea)
{
    damage_ = damage_.Union(screenArea.Intersect(screen_.Bounds()));
}

void Compositor::Compose(const Rect& area, const std::vector<WindowRecord*>& shown)
{
    // Windows below the topmost one that covers the whole area cannot show
    // there, and neither can the desktop: composing starts from that window.
    std::size_t start = shown.size();  // one past the bottom-most window to copy
    bool covered = false;
    for (std::size_t i = 0; i < shown.size() && !covered; ++i) {
        const WindowRecord& record = *shown[i];
        Rect drawn = Rect::FromSize(record.rect.left, record.rect.top, record.surface->Width(), record.surface->Height());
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

bool Compositor::Present(DisplayBackend& backend, const std::vector<WindowRecord*>& shown, const Rect& desktop)
{
    views_.clear();
    bool windowsChanged = false;
    for (WindowRecord* record : shown) {
        Rect changed = record->surface->TakeChanged();
        Damage(changed.Offset(record->rect.left, record->rect.top));
        windowsChanged = windowsChanged || !changed.IsEmpty();
        TopLevelView view;
        view.id = record->serial;
        view.screenRect = record->rect;
        view.caption = record->text;
        view.coversDesktop = (record->style & WS_POPUP) != 0 && Covers(record->rect, desktop);
        view.surface = record->surface.get();
        view.changed = changed;
        views_.push_back(std::move(view));
    }
    if (damage_.IsEmpty() && !windowsChanged && !layoutChanged_) return false;

    Rect area = damage_;
    Compose(area, shown);
    damage_ = {};
    layoutChanged_ = false;

    PresentFrame frame;
    frame.screen = &screen_;
    frame.changed = area;
    frame.windows = views_;
    backend.Present(frame);
    return true;
}

}  // namespace platform
