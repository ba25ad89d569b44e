#pragma once
// The screen: the surfaces of the shown top-level windows composed in
// z-order over a black desktop, as the display reads it (ComposedScreen).
// Each present shows only what changed: what the windows drew since the last
// present (rectangle by rectangle, as their surfaces hand them out) and the
// area that windows uncovered or moved over; it presents nothing when
// nothing changed. When one window is the
// screen and all it changed were pixels set one by one, the present also
// hands out those pixels as points.

#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/window/ComposedScreen.h"
#include "platform/window/WindowTable.h"

namespace platform {

class Compositor {
public:
    void Reset(int width, int height);
    // A screen area whose composition changed (a window shown, hidden, moved,
    // raised or lowered).
    void Damage(const Rect& screenArea);
    // The set of windows, their places or captions changed.
    void LayoutChanged() { layoutChanged_ = true; }

    // Whether a present would have something to show besides what the
    // windows' surfaces changed.
    bool HasDamage() const { return !damage_.IsEmpty() || layoutChanged_; }

    // `shown`: the shown top-level windows, top first.
    // Returns whether anything was presented.
    bool Present(DisplayBackend& backend, const std::vector<WindowRecord*>& shown, const Rect& desktop);

private:
    bool TakeWindowChanges(const std::vector<WindowRecord*>& shown, const Rect& desktop);
    void CollectScreenAreas(const std::vector<WindowRecord*>& shown);
    const Surface* SoleCover(const std::vector<WindowRecord*>& shown) const;

    Rect bounds_;
    ComposedScreen composed_;
    Rect damage_;
    bool layoutChanged_ = false;
    std::vector<TopLevelView> views_;
    std::vector<Rect> windowAreas_;       // the views' changed rectangles, window by window
    std::vector<std::size_t> firstArea_;  // where each view's rectangles begin in windowAreas_
    std::vector<Rect> screenAreas_;       // what the present shows anew, in screen coordinates
    PointLog topPoints_;                  // the points the top window set one by one since the last present
};

}  // namespace platform
