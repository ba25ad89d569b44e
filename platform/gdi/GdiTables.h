#pragma once
// Everything GDI holds for a run: the objects made, the device contexts taken,
// and the rules that tie them together (an object selected into a live
// context cannot be deleted; releasing a context lets go of its objects).

#include "platform/gdi/DeviceContextTable.h"
#include "platform/gdi/GdiObjectTable.h"
#include "platform/gdi/GdiRegistry.h"

namespace platform {

class GdiTables {
public:
    HDC CreateContext(const DcTarget& target);
    bool FreeContext(HDC dc);
    void DetachContexts(HWND window);
    DeviceContext* FindContext(HDC dc) { return contexts_.Find(dc); }

    HGDIOBJ Make(const GdiObject& object) { return objects_.Add(object); }
    const GdiObject* Resolve(HGDIOBJ object) { return objects_.Resolve(object); }
    // Returns the previously selected object of the same type, or nullptr
    // when the context or the object is unknown.
    HGDIOBJ Select(HDC dc, HGDIOBJ object);
    // Stock objects: true, nothing happens. Refused (false) for an unknown
    // handle and for an object selected into a live context.
    bool Delete(HGDIOBJ object);
    HGDIOBJ FindFont(const Font* font) { return objects_.FindFont(font); }

    GdiCounts Counts() const;
    void Reset();

private:
    void LetGo(HGDIOBJ object);

    GdiObjectTable objects_;
    DeviceContextTable contexts_;
    std::uint32_t epoch_ = 0;
};

// The run's one set of tables.
GdiTables& Gdi();

}  // namespace platform
