#pragma once
// A device context: where it draws (a DcTarget), the selected pen, brush and
// font, and the text colour and mode. Its primitives take the context's
// coordinates, add the origin and clip to the target's clip rectangle and the
// surface, and mark on the surface what they changed. The system's calls on a
// context and its drawing calls live beside it (DeviceContext.cpp).

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/WideGeometry.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/win/WinTypes.h"

// What SetPixel and SetTextColor give when they fail.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

namespace platform {

// What a device context draws into: a surface, the origin of the context's
// coordinates on that surface, and the clip rectangle (surface coordinates).
struct DcTarget {
    Surface* surface = nullptr;  // nullptr: a context that draws nothing
    Point origin;                // where the context's (0, 0) lies on the surface
    Rect clip;                   // drawing outside it is dropped
    HWND window = nullptr;       // the window it belongs to; nullptr for the screen
};

class DeviceContext {
public:
    DeviceContext() = default;
    explicit DeviceContext(const DcTarget& target);

    HWND Window() const { return target_.window; }
    // From now on the context draws nothing; it stays a valid handle.
    void Detach() { target_.surface = nullptr; }

    // The handle of the selected object of a type, and the object itself.
    HGDIOBJ Selected(GdiObjectType type) const { return SelectionOf(type).handle; }
    const GdiObject& SelectedObject(GdiObjectType type) const { return SelectionOf(type).object; }
    // Selects object (named by handle) in place of the one of its type;
    // returns the handle of the one it replaces.
    HGDIOBJ Select(HGDIOBJ handle, const GdiObject& object);

    COLORREF TextColour() const { return textColour_; }
    // OPAQUE text fills its box with white: no call sets another colour.
    COLORREF BackgroundColour() const { return RGB(255, 255, 255); }
    int BackgroundMode() const { return backgroundMode_; }
    COLORREF SetTextColour(COLORREF colour);  // returns the previous one
    int SetBackgroundMode(int mode);          // returns the previous one

    // Drawing, in the context's coordinates.
    bool SetPixel(int x, int y, Pixel colour);      // false when clipped away
    void Polyline(const POINT* points, int count);  // with the pen
    void Fill(const RECT& area, Pixel colour);
    void Frame(const RECT& area, Pixel colour);
    // Inverts every other pixel of the outline, starting with its top-left
    // one: drawing the same rectangle twice leaves the surface as it was.
    void InvertFocusRect(const RECT& area);

    // What text and icon drawing need: the surface (nullptr when the context
    // draws nothing), the clip on it, and a context point on it.
    Surface* DrawSurface() const { return target_.surface; }
    Rect SurfaceClip() const;
    WidePoint ToSurface(std::int64_t x, std::int64_t y) const;
    WideRect ToSurface(const RECT& area) const;

private:
    struct Selection {
        HGDIOBJ handle = nullptr;
        GdiObject object;
    };
    Selection& SelectionOf(GdiObjectType type);
    const Selection& SelectionOf(GdiObjectType type) const;
    bool PenDraws() const { return target_.surface != nullptr && !pen_.object.hollow; }

    DcTarget target_;
    Selection pen_;
    Selection brush_;
    Selection font_;
    COLORREF textColour_ = RGB(0, 0, 0);
    int backgroundMode_ = OPAQUE;
};

}  // namespace platform
