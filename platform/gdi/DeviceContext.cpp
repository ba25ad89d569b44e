#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/FocusRect.h"
#include "platform/gdi/LineRasterizer.h"
#include "platform/gdi/StockObjects.h"

namespace platform {

namespace {

HGDIOBJ StockHandle(int index) { return StockObjects::Handle(index); }
const GdiObject& Stock(int index) { return *StockObjects::At(index); }

}  // namespace

DeviceContext::DeviceContext(const DcTarget& target)
    : target_(target),
      pen_ { StockHandle(BLACK_PEN), Stock(BLACK_PEN) },
      brush_ { StockHandle(WHITE_BRUSH), Stock(WHITE_BRUSH) },
      font_ { StockHandle(SYSTEM_FONT), Stock(SYSTEM_FONT) }
{
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const GdiObject& object)
{
    Selection& selection = SelectionOf(object.type);
    HGDIOBJ previous = selection.handle;
    selection = { handle, object };
    return previous;
}

COLORREF DeviceContext::SetTextColour(COLORREF colour)
{
    COLORREF previous = textColour_;
    textColour_ = colour & 0xFFFFFF;
    return previous;
}

COLORREF DeviceContext::SetBackgroundColour(COLORREF colour)
{
    COLORREF previous = backgroundColour_;
    backgroundColour_ = colour & 0xFFFFFF;
    return previous;
}

int DeviceContext::SetBackgroundMode(int mode)
{
    int previous = backgroundMode_;
    backgroundMode_ = mode;
    return previous;
}

bool DeviceContext::SetPixel(int x, int y, Pixel colour)
{
    if (target_.surface == nullptr) return false;
    WidePoint p = ToSurface(x, y);
    Rect clip = SurfaceClip();
    if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom) return false;
    target_.surface->Set(static_cast<int>(p.x), static_cast<int>(p.y), colour);
    return true;
}

std::optional<Pixel> DeviceContext::GetPixel(int x, int y) const
{
    if (target_.surface == nullptr) return std::nullopt;
    WidePoint p = ToSurface(x, y);
    Rect clip = SurfaceClip();
    if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom) return std::nullopt;
    return target_.surface->At(static_cast<int>(p.x), static_cast<int>(p.y));
}

void DeviceContext::Polyline(const POINT* points, int count)
{
    if (!PenDraws() || points == nullptr || count < 2) return;
    LineRasterizer lines(*target_.surface, SurfaceClip(), PixelFromColorref(pen_.object.colour));
    for (int i = 0; i + 1 < count; ++i) {
        const POINT& from = points[i];
        const POINT& to = points[i + 1];
        lines.Segment(ToSurface(from.x, from.y), ToSurface(to.x, to.y));
    }
}

void DeviceContext::LineTo(int x, int y)
{
    POINT segment[2] = { { position_.x, position_.y }, { x, y } };
    Polyline(segment, 2);
    position_ = { x, y };
}

void DeviceContext::Fill(const RECT& area, Pixel colour)
{
    if (target_.surface == nullptr) return;
    target_.surface->Fill(ToSurface(area).ClippedTo(SurfaceClip()), colour);
}

// The four one-pixel sides inside the rectangle.
void DeviceContext::Frame(const RECT& area, Pixel colour)
{
    if (target_.surface == nullptr || area.right <= area.left || area.bottom <= area.top) return;
    Fill({ area.left, area.top, area.right, area.top + 1 }, colour);
    Fill({ area.left, area.bottom - 1, area.right, area.bottom }, colour);
    Fill({ area.left, area.top + 1, area.left + 1, area.bottom - 1 }, colour);
    Fill({ area.right - 1, area.top + 1, area.right, area.bottom - 1 }, colour);
}

void DeviceContext::Rectangle(const RECT& area)
{
    if (target_.surface == nullptr || area.right <= area.left || area.bottom <= area.top) return;
    if (!pen_.object.hollow) Frame(area, PixelFromColorref(pen_.object.colour));
    if (!brush_.object.hollow)
        Fill({ area.left + 1, area.top + 1, area.right - 1, area.bottom - 1 }, PixelFromColorref(brush_.object.colour));
}

void DeviceContext::InvertFocusRect(const RECT& area)
{
    if (target_.surface == nullptr) return;
    FocusRect::Invert(*target_.surface, SurfaceClip(), ToSurface(area));
}

Rect DeviceContext::SurfaceClip() const
{
    if (target_.surface == nullptr) return {};
    return target_.clip.Intersect(target_.surface->Bounds());
}

WidePoint DeviceContext::ToSurface(std::int64_t x, std::int64_t y) const
{
    return { x + target_.origin.x, y + target_.origin.y };
}

WideRect DeviceContext::ToSurface(const RECT& area) const
{
    WidePoint topLeft = ToSurface(area.left, area.top);
    WidePoint bottomRight = ToSurface(area.right, area.bottom);
    return { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

DeviceContext::Selection& DeviceContext::SelectionOf(GdiObjectType type)
{
    switch (type) {
    case GdiObjectType::Brush: return brush_;
    case GdiObjectType::Font: return font_;
    case GdiObjectType::Pen: break;
    }
    return pen_;
}

const DeviceContext::Selection& DeviceContext::SelectionOf(GdiObjectType type) const
{
    switch (type) {
    case GdiObjectType::Brush: return brush_;
    case GdiObjectType::Font: return font_;
    case GdiObjectType::Pen: break;
    }
    return pen_;
}

}  // namespace platform
