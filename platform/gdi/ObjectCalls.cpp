// GetStockObject, CreatePen, CreateSolidBrush, SelectObject, DeleteObject.

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiNames.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/gdi/StockObjects.h"
#include "platform/win/WinApi.h"

using platform::Gdi;
using platform::GdiLog;
using platform::GdiObject;
using platform::LogLine;

// Yields nullptr for an index that names no stock object, and writes no log line.
HGDIOBJ GetStockObject(int index)
{
    return platform::StockObjects::Handle(index);
}

// Every pen draws one pixel wide and solid, whatever its width and style,
// except that PS_NULL pens draw nothing.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    HPEN pen = Gdi().Make(GdiObject::Pen(style, width, colour));
    if (GdiLog::IsOn())
        LogLine("CreatePen").NameOr(platform::GdiNames::PenStyle(style), style).Number(width).Colour(colour).Result().Object(pen);
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    HBRUSH brush = Gdi().Make(GdiObject::Brush(colour));
    if (GdiLog::IsOn()) LogLine("CreateSolidBrush").Colour(colour).Result().Object(brush);
    return brush;
}

// The object cannot be deleted while it stays selected, so a caller selects the returned handle
// back before deleting its own. A null result means that nothing was selected and no count
// changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    HGDIOBJ previous = Gdi().Select(dc, object);
    if (GdiLog::IsOn()) LogLine("SelectObject").Dc(dc).Object(object).Result().Object(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    bool deleted = Gdi().Delete(object);
    if (GdiLog::IsOn()) {
        // The line is named so that the result can be added on failure only; it is written when
        // the block ends. A successful delete logs just the object.
        LogLine line("DeleteObject");
        line.Object(object);
        if (!deleted) line.Result().Word("FALSE");
    }
    return deleted ? TRUE : FALSE;
}
