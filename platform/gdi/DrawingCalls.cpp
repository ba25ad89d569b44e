// The drawing primitives: Polyline, MoveToEx, LineTo, SetPixel, GetPixel,
// FillRect, FrameRect, Rectangle, DrawFocusRect.

#include <algorithm>
#include <optional>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/win/WinApi.h"

using platform::DeviceContext;
using platform::Gdi;
using platform::GdiLog;
using platform::GdiObject;
using platform::GdiObjectType;
using platform::LogLine;
using platform::Pixel;

namespace {

// Logs the selected pen's colour, or "none" for an unknown context or a hollow pen, then the
// points. It runs before Polyline checks its arguments, so it must itself cope with a null
// context, null points and a count of zero or less.
void LogPolyline(DeviceContext* context, const POINT* points, int count)
{
    LogLine line("Polyline");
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
    // A handle can resolve to a pen or a font as well, so the type decides: a pen's handle gives
    // nullptr here and makes the fill fail.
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
    // A COLORREF and a Pixel order their channels differently, so the colour is converted once
    // here for both callers.
    if (!object->hollow) draw(*context, *rect, platform::PixelFromColorref(object->colour));
    return 1;
}

}  // namespace

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    DeviceContext* context = Gdi().FindContext(dc);
    // Logged before the checks, so a call that fails leaves its line too.
    if (GdiLog::IsOn()) LogPolyline(context, points, count);
    // A line needs two points; a count of 0 or 1 fails without drawing.
    if (context == nullptr || points == nullptr || count < 2) return FALSE;
    context->Polyline(points, count);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    DeviceContext* context = Gdi().FindContext(dc);
    if (GdiLog::IsOn()) LogLine("MoveToEx").Dc(dc).Number(x).Number(y);
    if (context == nullptr) return FALSE;
    // Read before MoveTo replaces the position. A null previous means the caller does not want the
    // old one.
    if (previous != nullptr) *previous = { context->Position().x, context->Position().y };
    context->MoveTo(x, y);
    return TRUE;
}

// Only the end point is passed on; the start is the context's own position, which MoveToEx sets.
BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = Gdi().FindContext(dc);
    if (GdiLog::IsOn()) LogLine("LineTo").Dc(dc).Number(x).Number(y);
    if (context == nullptr) return FALSE;
    context->LineTo(x, y);
    return TRUE;
}

// Returns the colour set, or CLR_INVALID when the pixel lies outside the
// context's clip or the context is unknown.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    if (GdiLog::IsOn()) LogLine("SetPixel").Number(x).Number(y).Colour(colour);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context == nullptr) return CLR_INVALID;
    // The result keeps the low 24 bits, so a drawn pixel can never be mistaken for CLR_INVALID:
    // 0x010000FF comes back as 0x000000FF.
    return context->SetPixel(x, y, platform::PixelFromColorref(colour)) ? (colour & 0xFFFFFF) : CLR_INVALID;
}

// An unknown context and a pixel the context gives no value for both leave the optional empty and
// return CLR_INVALID. The log line is written after the read because it carries the result.
COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* context = Gdi().FindContext(dc);
    std::optional<Pixel> pixel = context ? context->GetPixel(x, y) : std::nullopt;
    COLORREF colour = pixel ? platform::ColorrefFromPixel(*pixel) : CLR_INVALID;
    if (GdiLog::IsOn()) {
        LogLine line("GetPixel");
        line.Dc(dc).Number(x).Number(y).Result();
        // Tests the optional and not the colour's text: Colour prints only the low three bytes, so
        // CLR_INVALID would come out as #ffffff, the same as a white pixel.
        if (pixel)
            line.Colour(colour);
        else
            line.Word("CLR_INVALID");
    }
    return colour;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (GdiLog::IsOn()) LogLine("FillRect").Dc(dc).RectLTRB(rect).Object(brush);
    // DrawWithBrush checks the handles and the rectangle and gives the return value; the lambda
    // only says what to do with a visible brush.
    return DrawWithBrush(dc, rect, brush, [](DeviceContext& context, const RECT& area, Pixel colour) { context.Fill(area, colour); });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (GdiLog::IsOn()) LogLine("FrameRect").Dc(dc).RectLTRB(rect).Object(brush);
    // Same checks and results as FillRect; only the drawing step differs.
    return DrawWithBrush(dc, rect, brush, [](DeviceContext& context, const RECT& area, Pixel colour) { context.Frame(area, colour); });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (GdiLog::IsOn()) LogLine("Rectangle").Dc(dc).Number(left).Number(top).Number(right).Number(bottom);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context == nullptr) return FALSE;
    // The corners may come in any order: left 10, top 20, right 4, bottom 8 is passed on as (4, 8,
    // 10, 20).
    context->Rectangle({ std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) });
    return TRUE;
}

// There is no return value, so an unknown context or a null rectangle draws nothing and shows only
// in the log, where the rectangle reads "null".
void DrawFocusRect(HDC dc, const RECT* rect)
{
    if (GdiLog::IsOn()) LogLine("DrawFocusRect").Dc(dc).RectLTRB(rect);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context != nullptr && rect != nullptr) context->InvertFocusRect(*rect);
}
