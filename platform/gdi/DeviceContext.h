#pragma once
// A device context: where it draws (a DcTarget), the selected pen, brush and
// font, the text colours and mode, and the current position. Its primitives
// take the context's coordinates, add the origin and clip to the target's clip
// rectangle and the surface, and mark on the surface what they changed.

#include <optional>

#include "platform/gdi/DcTarget.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/WideGeometry.h"

namespace platform {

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
    COLORREF BackgroundColour() const { return backgroundColour_; }
    int BackgroundMode() const { return backgroundMode_; }
    COLORREF SetTextColour(COLORREF colour);        // returns the previous one
    COLORREF SetBackgroundColour(COLORREF colour);  // returns the previous one
    int SetBackgroundMode(int mode);                // returns the previous one

    Point Position() const { return position_; }
    void MoveTo(int x, int y) { position_ = { x, y }; }

    // Drawing, in the context's coordinates.
    bool SetPixel(int x, int y, Pixel colour);  // false when clipped away
    std::optional<Pixel> GetPixel(int x, int y) const;
    void Polyline(const POINT* points, int count);  // with the pen
    void LineTo(int x, int y);                      // with the pen; moves the position
    void Fill(const RECT& area, Pixel colour);
    void Frame(const RECT& area, Pixel colour);
    void Rectangle(const RECT& area);  // pen outline, brush inside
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
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    int backgroundMode_ = OPAQUE;
    Point position_;
};

}  // namespace platform
