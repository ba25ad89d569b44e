/*
 * Draws pixels, lines, rectangles, focus outlines and icons on a surface, and offers this as the
 * system's calls on a device context. The drawing calls look the handle up in the table behind
 * Gdi() and work on the DeviceContext found, which shifts coordinates by its target's origin and
 * clips them to the target's clip cut to the surface. Coordinates are widened to 64 bits before
 * the shift, so adding the origin cannot overflow. With the log on, the calls that take an HDC
 * write a line even when they then fail.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backend/DisplayBackend.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTable.h"
#include "platform/gdi/LineRasterizer.h"
#include "platform/resource/CursorTable.h"
#include "platform/win/WinApi.h"

namespace platform {

namespace {

// Flips all 24 colour bits, so drawing the same focus rectangle a second time restores the
// picture.
constexpr Pixel invertMask = 0xFFFFFF;

// A focus rectangle's dots: a pixel (x, y) of the outline is inverted when
// (x - left) + (y - top) is even.
bool IsDotted(const WideRect& area, std::int64_t x, std::int64_t y)
{
    // Counting from the corner makes the pattern move with the rectangle. With left 10 and top 20,
    // (10, 20) gives 0 and (11, 21) gives 2, both inverted; (11, 20) gives 1 and is left alone.
    return ((x - area.left) + (y - area.top)) % 2 == 0;
}

void InvertRow(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t y)
{
    if (y < clip.top || y >= clip.bottom) return;
    // The row is cut to the clip before the loop, so a huge rectangle costs no more than the
    // visible part, and the casts to int below lose nothing. No overlap gives from >= to and no
    // pass.
    std::int64_t from = std::max<std::int64_t>(area.left, clip.left);
    std::int64_t to = std::min<std::int64_t>(area.right, clip.right);
    for (std::int64_t x = from; x < to; ++x) {
        if (IsDotted(area, x, y)) surface.Xor(static_cast<int>(x), static_cast<int>(y), invertMask);
    }
}

// The column between the top and bottom rows, which InvertRow has done.
void InvertColumn(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t x)
{
    if (x < clip.left || x >= clip.right) return;
    // The corners are left out because a second inversion would undo the first. For top 0 and
    // bottom 5 the column covers y 1 to 3; for a height of 2 or less it is empty.
    std::int64_t from = std::max<std::int64_t>(area.top + 1, clip.top);
    std::int64_t to = std::min<std::int64_t>(area.bottom - 1, clip.bottom);
    for (std::int64_t y = from; y < to; ++y) {
        if (IsDotted(area, x, y)) surface.Xor(static_cast<int>(x), static_cast<int>(y), invertMask);
    }
}

}  // namespace

// A new context starts with the stock black pen, white brush and system font selected. All three
// must already be in the stock table, since the pointers are dereferenced here.
DeviceContext::DeviceContext(const DcTarget& target)
    : target_(target), pen_ { GdiTable::StockHandle(BLACK_PEN), *GdiTable::Stock(BLACK_PEN) },
      brush_ { GdiTable::StockHandle(WHITE_BRUSH), *GdiTable::Stock(WHITE_BRUSH) }, font_ {
          GdiTable::StockHandle(SYSTEM_FONT), *GdiTable::Stock(SYSTEM_FONT)
      }
{
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const GdiObject& object)
{
    // The object's type picks the slot, so selecting a pen leaves brush and font alone. The slot
    // keeps the object's properties beside the handle, and drawing reads them without another
    // lookup. The returned handle lets the caller restore the earlier selection.
    Selection& selection = SelectionOf(object.type);
    HGDIOBJ previous = selection.handle;
    selection = { handle, object };
    return previous;
}

COLORREF DeviceContext::SetTextColour(COLORREF colour)
{
    COLORREF previous = textColour_;
    // Only the 24 colour bits are kept: 0x02123456 is stored as 0x123456.
    textColour_ = colour & 0xFFFFFF;
    return previous;
}

int DeviceContext::SetBackgroundMode(int mode)
{
    int previous = backgroundMode_;
    // The mode is stored as given; SetBkMode has already limited it to TRANSPARENT or OPAQUE.
    backgroundMode_ = mode;
    return previous;
}

bool DeviceContext::SetPixel(int x, int y, Pixel colour)
{
    if (target_.surface == nullptr) return false;
    WidePoint p = ToSurface(x, y);
    Rect clip = SurfaceClip();
    // Right and bottom are exclusive. The test must precede the narrowing to int, or a far-off
    // coordinate could wrap back onto the surface.
    if (p.x < clip.left || p.x >= clip.right || p.y < clip.top || p.y >= clip.bottom) return false;
    target_.surface->Set(static_cast<int>(p.x), static_cast<int>(p.y), colour);
    return true;
}

void DeviceContext::Polyline(const POINT* points, int count)
{
    // PenDraws has to hold before the surface is dereferenced below. Fewer than two points make no
    // segment.
    if (!PenDraws() || points == nullptr || count < 2) return;
    LineRasterizer lines(*target_.surface, SurfaceClip(), PixelFromColorref(pen_.object.colour));
    // Neighbouring segments share a point: three points give the segments 0-1 and 1-2. The figure
    // is not closed unless the caller repeats the first point.
    for (int i = 0; i + 1 < count; ++i) {
        const POINT& from = points[i];
        const POINT& to = points[i + 1];
        lines.Segment(ToSurface(from.x, from.y), ToSurface(to.x, to.y));
    }
}

void DeviceContext::Fill(const RECT& area, Pixel colour)
{
    if (target_.surface == nullptr) return;
    target_.surface->Fill(ToSurface(area).ClippedTo(SurfaceClip()), colour);
}

// The four one-pixel sides inside the rectangle.
void DeviceContext::Frame(const RECT& area, Pixel colour)
{
    // Ruling out empty rectangles first also keeps top + 1 and bottom - 1 from overflowing. For
    // {0, 0, 4, 3} the rows y 0 and y 2 take the full width, and the two columns add only y 1.
    if (target_.surface == nullptr || area.right <= area.left || area.bottom <= area.top) return;
    Fill({ area.left, area.top, area.right, area.top + 1 }, colour);
    Fill({ area.left, area.bottom - 1, area.right, area.bottom }, colour);
    Fill({ area.left, area.top + 1, area.left + 1, area.bottom - 1 }, colour);
    Fill({ area.right - 1, area.top + 1, area.right, area.bottom - 1 }, colour);
}

// Each outline pixel is inverted once, even for a rectangle one pixel thin.
void DeviceContext::InvertFocusRect(const RECT& rect)
{
    if (target_.surface == nullptr) return;
    const WideRect area = ToSurface(rect);
    if (area.IsEmpty()) return;
    Surface& surface = *target_.surface;
    const Rect clip = SurfaceClip();
    InvertRow(surface, clip, area, area.top);
    // With top 5 and bottom 6, bottom - 1 is the top row again, and inverting it twice would erase
    // it. The right column is guarded in the same way.
    if (area.bottom - area.top > 1) InvertRow(surface, clip, area, area.bottom - 1);
    InvertColumn(surface, clip, area, area.left);
    if (area.right - area.left > 1) InvertColumn(surface, clip, area, area.right - 1);
}

Rect DeviceContext::SurfaceClip() const
{
    if (target_.surface == nullptr) return {};
    // Cutting to the surface's bounds keeps pixel access inside the surface even when the target's
    // clip is larger.
    return target_.clip.Intersect(target_.surface->Bounds());
}

WidePoint DeviceContext::ToSurface(std::int64_t x, std::int64_t y) const
{
    return { x + target_.origin.x, y + target_.origin.y };
}

WideRect DeviceContext::ToSurface(const RECT& area) const
{
    // Both corners move by the same origin, so the size stays as it was.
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
    // Pen is also the fallback, so the function has a reference to return for whatever type it is
    // given.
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

// The system's calls on a device context and its drawing.

using platform::DeviceContext;
using platform::Gdi;
using platform::GdiLog;
using platform::GdiObject;
using platform::GdiObjectType;
using platform::LogLine;
using platform::Pixel;

namespace {

// Before the platform starts, the measures of a default display.
platform::DisplayInfo Display()
{
    platform::DisplayBackend* backend = platform::ActiveBackend();
    return backend != nullptr ? backend->Display() : platform::DisplayInfo {};
}

int CapabilityOf(const platform::DisplayInfo& display, int index)
{
    switch (index) {
    case HORZRES: return display.width;
    case VERTRES: return display.height;
    case BITSPIXEL: return 32;
    case ASPECTX: return display.aspectX;
    case ASPECTY: return display.aspectY;
    case ASPECTXY:
        // The diagonal of the two aspect values, rounded to a whole number: 36 and 36 give 50.9,
        // so 51.
        return static_cast<int>(std::nearbyint(std::hypot(double(display.aspectX), double(display.aspectY))));
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

void LogPolyline(DeviceContext* context, const POINT* points, int count)
{
    LogLine line("Polyline");
    // Runs before Polyline checks its arguments, so an unknown context, null points or a negative
    // count must all be harmless here. No context and a hollow pen are both logged as "none".
    const GdiObject* pen = context ? &context->SelectedObject(GdiObjectType::Pen) : nullptr;
    if (pen == nullptr || pen->hollow)
        line.Word("none");
    else
        line.Colour(pen->colour);
    for (int i = 0; points != nullptr && i < count; ++i) line.PointXY(points[i].x, points[i].y);
}

// The brush a call names, if it is a brush.
const GdiObject* FindBrush(HBRUSH brush)
{
    const GdiObject* object = Gdi().Resolve(brush);
    // A pen or font handle passed as a brush counts as missing, so the drawing call returns 0.
    return object != nullptr && object->type == GdiObjectType::Brush ? object : nullptr;
}

// FillRect and FrameRect: 1 when drawn (a null brush draws nothing), 0 when a
// handle or the rectangle is missing.
template <class Draw>
int DrawWithBrush(HDC dc, const RECT* rect, HBRUSH brush, Draw draw)
{
    DeviceContext* context = Gdi().FindContext(dc);
    const GdiObject* object = FindBrush(brush);
    if (context == nullptr || object == nullptr || rect == nullptr) return 0;
    if (!object->hollow) draw(*context, *rect, platform::PixelFromColorref(object->colour));
    // Also returned when clipping leaves nothing visible: the result tells whether the arguments
    // were good, not whether pixels changed.
    return 1;
}

// An icon's picture with its top left at (x, y) of the context, clipped like
// every primitive. Transparent pixels leave what is there; partly
// transparent ones are blended over it.
void DrawIconImage(DeviceContext& context, int x, int y, const platform::IconImage& image)
{
    platform::Surface* surface = context.DrawSurface();
    if (surface == nullptr) return;
    const platform::WidePoint origin = context.ToSurface(x, y);
    const platform::WideRect area { origin.x, origin.y, origin.x + image.width, origin.y + image.height };
    // Clipping first limits the loops to visible pixels and makes every (sx, sy) valid for the
    // surface.
    const platform::Rect drawn = area.ClippedTo(context.SurfaceClip());
    for (int sy = drawn.top; sy < drawn.bottom; ++sy) {
        for (int sx = drawn.left; sx < drawn.right; ++sx) {
            // Subtracting the origin turns a surface position back into an image position: with
            // origin.x at -3, the first visible column, sx 0, reads image column 3.
            std::uint32_t argb = image.At(static_cast<int>(sx - origin.x), static_cast<int>(sy - origin.y));
            const unsigned alpha = argb >> 24;
            // The top byte is the opacity. At 0 the pixel is skipped, and otherwise it is mixed
            // with what the surface holds now, so drawing order matters.
            if (alpha != 0) surface->Set(sx, sy, platform::BlendPixel(surface->At(sx, sy), argb, alpha));
        }
    }
    surface->MarkChanged(drawn);
}

// Rectangle arithmetic wraps as LONG arithmetic does.
LONG Add(LONG value, std::int64_t delta)
{
    // The sum is made in 64 bits, where it cannot overflow, and then cut to LONG: 2147483647 + 1
    // becomes -2147483648.
    return static_cast<LONG>(static_cast<std::int64_t>(value) + delta);
}

}  // namespace

// Releases any context that is still live, whichever window is named.
int ReleaseDC(HWND window, HDC dc)
{
    // Freed before logging, because the log line adds a result of 0 when the release failed.
    bool released = Gdi().FreeContext(dc);
    if (GdiLog::IsOn()) {
        LogLine line("ReleaseDC");
        line.Window(window).Dc(dc);
        if (!released) line.Result().Number(0);
    }
    return released ? 1 : 0;
}

// The screen's measures from the display backend; 0 for an unknown context
// or an index it does not answer.
int GetDeviceCaps(HDC dc, int index)
{
    int value = Gdi().FindContext(dc) ? CapabilityOf(Display(), index) : 0;
    if (GdiLog::IsOn()) LogLine("GetDeviceCaps").Dc(dc).DeviceCap(index).Result().Number(value);
    return value;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    if (GdiLog::IsOn()) LogLine("SetTextColor").Dc(dc).Colour(colour);
    DeviceContext* context = Gdi().FindContext(dc);
    // CLR_INVALID marks an unknown context; otherwise the caller gets the earlier colour, to put
    // back later.
    return context ? context->SetTextColour(colour) : CLR_INVALID;
}

// Only TRANSPARENT and OPAQUE are taken; 0 for anything else.
int SetBkMode(HDC dc, int mode)
{
    if (GdiLog::IsOn()) LogLine("SetBkMode").Dc(dc).BackgroundMode(mode);
    DeviceContext* context = Gdi().FindContext(dc);
    // Rejected before anything is stored, so a bad mode leaves the current one in force.
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return context->SetBackgroundMode(mode);
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    // Looked up ahead of the log line, which shows the colour of the context's selected pen.
    DeviceContext* context = Gdi().FindContext(dc);
    if (GdiLog::IsOn()) LogPolyline(context, points, count);
    if (context == nullptr || points == nullptr || count < 2) return FALSE;
    context->Polyline(points, count);
    // TRUE means the arguments were accepted; a hollow pen or a line outside the clip draws
    // nothing and still gets it.
    return TRUE;
}

// Returns the colour set, or CLR_INVALID when the pixel lies outside the
// context's clip or the context is unknown.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    if (GdiLog::IsOn()) LogLine("SetPixel").Number(x).Number(y).Colour(colour);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context == nullptr) return CLR_INVALID;
    // The returned colour has its top byte cleared, so it may differ from the argument.
    return context->SetPixel(x, y, platform::PixelFromColorref(colour)) ? (colour & 0xFFFFFF) : CLR_INVALID;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (GdiLog::IsOn()) LogLine("FillRect").Dc(dc).RectLTRB(rect).Object(brush);
    // The colour comes from the brush passed in; the context's selected brush plays no part and
    // stays selected.
    return DrawWithBrush(dc, rect, brush,
                         [](DeviceContext& context, const RECT& area, Pixel colour) { context.Fill(area, colour); });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (GdiLog::IsOn()) LogLine("FrameRect").Dc(dc).RectLTRB(rect).Object(brush);
    // The outline too is drawn with the brush passed in, not with the selected pen.
    return DrawWithBrush(dc, rect, brush,
                         [](DeviceContext& context, const RECT& area, Pixel colour) { context.Frame(area, colour); });
}

void DrawFocusRect(HDC dc, const RECT* rect)
{
    if (GdiLog::IsOn()) LogLine("DrawFocusRect").Dc(dc).RectLTRB(rect);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context != nullptr && rect != nullptr) context->InvertFocusRect(*rect);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    if (GdiLog::IsOn()) LogLine("DrawIcon").Dc(dc).Number(x).Number(y);
    DeviceContext* context = Gdi().FindContext(dc);
    const platform::IconImage* image = platform::IconImageOf(icon);
    if (context == nullptr || image == nullptr) return FALSE;
    // Both sides are checked as positive before the conversion to size_t, where a negative one
    // would turn huge, and the product is formed in that wider type. An image with too few pixels
    // for its size is not drawn, yet the call returns TRUE.
    if (image->width > 0 && image->height > 0 &&
        image->argb.size() >= static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
        DrawIconImage(*context, x, y, *image);
    }
    return TRUE;
}

// InflateRect, OffsetRect and PtInRect touch no device and are not logged.

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    // The deltas are negated in 64 bits because the lowest int has no positive counterpart. {10,
    // 10, 20, 20} with dx 2 and dy 3 becomes {8, 7, 22, 23}; negative deltas shrink the rectangle.
    if (rect == nullptr) return FALSE;
    *rect = { Add(rect->left, -std::int64_t { dx }), Add(rect->top, -std::int64_t { dy }), Add(rect->right, dx),
              Add(rect->bottom, dy) };
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    // Opposite sides move by the same delta, so width and height are kept.
    if (rect == nullptr) return FALSE;
    *rect = { Add(rect->left, dx), Add(rect->top, dy), Add(rect->right, dx), Add(rect->bottom, dy) };
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr) return FALSE;
    // Left and top belong to the rectangle, right and bottom do not: {0, 0, 10, 10} holds (9, 9)
    // but not (10, 5), and an empty rectangle holds no point.
    bool inside = point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
    return inside ? TRUE : FALSE;
}
