/*
 * Gives each cursor or icon picture a made-up handle and turns handles back into pictures. There
 * is one table per kind, created on first use, and each keeps a map in both directions that
 * HandleFor fills together and the lookups read. The tables hold bare pointers and copy no
 * picture.
 */
#include "platform/resource/CursorTable.h"

#include <cstdint>
#include <map>

#include "platform/resource/ResourceRegistry.h"

namespace platform {
namespace {

// Handles are serials that go on counting across restarts, so a handle of an
// earlier run names nothing in a later one.
template <typename Picture, typename Handle>
class PictureHandles {
public:
    explicit PictureHandles(std::uintptr_t base) : base_(base) {}

    Handle HandleFor(const Picture* picture)
    {
        if (picture == nullptr) return nullptr;
        auto known = handles_.find(picture);
        if (known != handles_.end()) return known->second;
        // next_ starts at 1, so the first cursor gets 0x20000000 + 0x10 = 0x20000010 and the
        // second 0x20000020. The value is a key for pictures_, not an address to read from.
        auto handle = reinterpret_cast<Handle>(base_ + 0x10 * next_++);
        handles_.emplace(picture, handle);
        pictures_.emplace(handle, picture);
        return handle;
    }

    const Picture* PictureOf(Handle handle) const
    {
        auto found = pictures_.find(handle);
        return found == pictures_.end() ? nullptr : found->second;
    }

    // Empties both maps but leaves next_ alone; resetting it would give a forgotten handle's value
    // to a new picture.
    void Clear()
    {
        handles_.clear();
        pictures_.clear();
    }

private:
    std::uintptr_t base_;
    std::uintptr_t next_ = 1;
    std::map<const Picture*, Handle> handles_;
    std::map<Handle, const Picture*> pictures_;
};

PictureHandles<CursorImage, HCURSOR>& Cursors()
{
    static PictureHandles<CursorImage, HCURSOR> cursors(0x20000000);
    return cursors;
}

PictureHandles<IconImage, HICON>& Icons()
{
    static PictureHandles<IconImage, HICON> icons(0x30000000);
    return icons;
}

}  // namespace

HCURSOR CursorHandleFor(const CursorImage* image)
{
    return Cursors().HandleFor(image);
}
HICON IconHandleFor(const IconImage* image)
{
    return Icons().HandleFor(image);
}
const CursorImage* CursorImageOf(HCURSOR cursor)
{
    return Cursors().PictureOf(cursor);
}
const IconImage* IconImageOf(HICON icon)
{
    return Icons().PictureOf(icon);
}

HCURSOR ArrowCursor()
{
    return CursorHandleFor(FindSystemCursor(IDC_ARROW));
}

void ClearCursorTable()
{
    Cursors().Clear();
    Icons().Clear();
}

}  // namespace platform
