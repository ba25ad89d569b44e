/*
 * Ties the table of made objects to the table of device contexts through a selection count kept on
 * each made object. Select raises the count, replacing an object or freeing its context lowers it,
 * and Delete refuses while it is above zero.
 */
#include "platform/gdi/GdiTables.h"

#include "platform/gdi/StockObjects.h"

namespace platform {

HDC GdiTables::CreateContext(const DcTarget& target)
{
    return contexts_.Add(target);
}

bool GdiTables::FreeContext(HDC dc)
{
    DeviceContext* context = contexts_.Find(dc);
    if (context == nullptr) return false;
    // Must come before Remove, while the context still knows its selections; a count left raised
    // would make Delete refuse that object until Reset.
    LetGo(context->Selected(GdiObjectType::Pen));
    LetGo(context->Selected(GdiObjectType::Brush));
    LetGo(context->Selected(GdiObjectType::Font));
    return contexts_.Remove(dc);
}

void GdiTables::DetachContexts(HWND window)
{
    // A null window would otherwise match contexts whose Window() is null.
    if (window == nullptr) return;
    contexts_.ForEachLive([&](DeviceContext& context) {
        if (context.Window() == window) context.Detach();
    });
}

HGDIOBJ GdiTables::Select(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = contexts_.Find(dc);
    const GdiObject* selected = objects_.Resolve(object);
    if (context == nullptr || selected == nullptr) return nullptr;
    // Reselecting the object already in place takes its count from 1 to 2, and LetGo below brings
    // it back to 1.
    if (GdiObject* made = objects_.FindMade(object)) ++made->selections;
    HGDIOBJ previous = context->Select(object, *selected);
    LetGo(previous);
    return previous;
}

bool GdiTables::Delete(HGDIOBJ object)
{
    if (GdiHandle::Of(object).kind == GdiKind::Stock) return objects_.Resolve(object) != nullptr;
    GdiObject* made = objects_.FindMade(object);
    if (made == nullptr || made->selections > 0) return false;
    return objects_.Remove(object);
}

GdiCounts GdiTables::Counts() const
{
    GdiCounts counts;
    counts.pens = objects_.Count(GdiObjectType::Pen);
    counts.brushes = objects_.Count(GdiObjectType::Brush);
    counts.fonts = objects_.Count(GdiObjectType::Font);
    counts.deviceContexts = contexts_.Count();
    return counts;
}

void GdiTables::Reset()
{
    ++epoch_;
    objects_.Clear(epoch_);
    contexts_.Clear(epoch_);
}

void GdiTables::LetGo(HGDIOBJ object)
{
    if (GdiObject* made = objects_.FindMade(object)) --made->selections;
}

GdiTables& Gdi()
{
    static GdiTables tables;
    return tables;
}

}  // namespace platform
