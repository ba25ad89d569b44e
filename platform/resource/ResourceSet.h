#pragma once
// A set of resources: dialog templates, cursors and icons, each found by its
// name (without regard to case) or number. Dialogs, cursors and icons have
// names of their own: a cursor and an icon may share one. Pointers handed out
// stay valid until the set is changed or destroyed (moving it keeps them).

#include <string>
#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/resource/DialogTemplate.h"
#include "platform/resource/IconImage.h"
#include "platform/resource/ResourceName.h"

namespace platform {

class ResourceSet {
public:
    // Each Add returns false, and adds nothing, when that kind already has the name.
    bool AddDialog(DialogTemplate dialog);
    bool AddCursor(const ResourceName& name, CursorImage cursor);
    bool AddIcon(const ResourceName& name, IconImage icon);

    const DialogTemplate* FindDialog(const ResourceName& name) const;
    const CursorImage* FindCursor(const ResourceName& name) const;
    const IconImage* FindIcon(const ResourceName& name) const;

    const std::vector<DialogTemplate>& Dialogs() const { return dialogs_; }

private:
    struct NamedCursor {
        ResourceName name;
        CursorImage image;
    };
    struct NamedIcon {
        ResourceName name;
        IconImage image;
    };

    std::vector<DialogTemplate> dialogs_;
    std::vector<NamedCursor> cursors_;
    std::vector<NamedIcon> icons_;
};

}  // namespace platform
