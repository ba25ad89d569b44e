/*
 * Keeps dialogs, cursors and icons in three separate vectors and searches them from the front by
 * name. Each Add asks the matching Find first, so a name occurs at most once within its kind.
 */
#include "platform/resource/ResourceSet.h"

#include <algorithm>

namespace platform {
namespace {

// Names compare with ResourceName's operator==, so "Setup" finds "SETUP" but a text never finds a
// number. Gives the end iterator when nothing matches.
template <typename Entry>
auto FindNamed(const std::vector<Entry>& entries, const ResourceName& name)
{
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace

bool ResourceSet::AddDialog(DialogTemplate dialog)
{
    if (FindDialog(dialog.name)) {
        return false;
    }
    // Adding may move the vector's storage, so a pointer from an earlier FindDialog must not be
    // used afterwards; the same holds for cursors and icons.
    dialogs_.push_back(std::move(dialog));
    return true;
}

bool ResourceSet::AddCursor(const ResourceName& name, CursorImage cursor)
{
    if (FindCursor(name)) {
        return false;
    }
    cursors_.push_back({ name, std::move(cursor) });
    return true;
}

bool ResourceSet::AddIcon(const ResourceName& name, IconImage icon)
{
    if (FindIcon(name)) {
        return false;
    }
    icons_.push_back({ name, std::move(icon) });
    return true;
}

const DialogTemplate* ResourceSet::FindDialog(const ResourceName& name) const
{
    auto found = FindNamed(dialogs_, name);
    return found == dialogs_.end() ? nullptr : &*found;
}

const CursorImage* ResourceSet::FindCursor(const ResourceName& name) const
{
    auto found = FindNamed(cursors_, name);
    return found == cursors_.end() ? nullptr : &found->image;
}

const IconImage* ResourceSet::FindIcon(const ResourceName& name) const
{
    auto found = FindNamed(icons_, name);
    return found == icons_.end() ? nullptr : &found->image;
}

}  // namespace platform
