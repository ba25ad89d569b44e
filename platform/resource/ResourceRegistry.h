#pragma once
// Where the platform finds resources. The program installs its own set at
// start (dialog templates, cursors, icons); the system's built-in cursors and
// icons are always there. Names are the system's form: a text (matched
// without regard to case, "#123" meaning number 123) or MAKEINTRESOURCE(n).
// Every Find returns nullptr for a name it does not know.

#include "platform/backend/DisplayBackend.h"
#include "platform/resource/DialogTemplate.h"
#include "platform/resource/IconImage.h"
#include "platform/resource/ResourceSet.h"

namespace platform {

// The program's resources; the set must outlive its use. nullptr removes them.
void InstallResources(const ResourceSet* resources);

// The program's own (LoadCursor and LoadIcon with the program's instance,
// CreateDialog and DialogBox by template name).
const DialogTemplate* FindDialogTemplate(const char* name);
const CursorImage* FindProgramCursor(const char* name);
const IconImage* FindProgramIcon(const char* name);

// The system's (LoadCursor and LoadIcon without an instance: IDC_ARROW, IDI_...): the arrow
// cursor and the icons IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION and IDI_ASTERISK.
const CursorImage* FindSystemCursor(const char* name);
const IconImage* FindSystemIcon(const char* name);

}  // namespace platform
