/*
 * Answers lookups from two sets, the one the program installed and the system's own. The calls
 * that take a pointer convert it with ResourceName::FromWin and then ask one set; only
 * FindDialogIcon tries both.
 */
#include "platform/resource/ResourceRegistry.h"

#include "platform/resource/SystemResources.h"

namespace platform {
namespace {

// Borrowed, not owned. While it is null, program lookups find nothing and system lookups still
// work.
const ResourceSet* installed = nullptr;

}  // namespace

void InstallResources(const ResourceSet* resources) { installed = resources; }

const ResourceSet* InstalledResources() { return installed; }

const DialogTemplate* FindDialogTemplate(const char* name)
{
    return installed ? installed->FindDialog(ResourceName::FromWin(name)) : nullptr;
}

const CursorImage* FindProgramCursor(const char* name)
{
    return installed ? installed->FindCursor(ResourceName::FromWin(name)) : nullptr;
}

const IconImage* FindProgramIcon(const char* name)
{
    return installed ? installed->FindIcon(ResourceName::FromWin(name)) : nullptr;
}

const CursorImage* FindSystemCursor(const char* name)
{
    return SystemResources().FindCursor(ResourceName::FromWin(name));
}

const IconImage* FindSystemIcon(const char* name)
{
    return SystemResources().FindIcon(ResourceName::FromWin(name));
}

// The program's icon comes first, so it hides a system icon of the same name.
const IconImage* FindDialogIcon(const ResourceName& name)
{
    if (const IconImage* own = installed ? installed->FindIcon(name) : nullptr) {
        return own;
    }
    return SystemResources().FindIcon(name);
}

}  // namespace platform
