#pragma once
// Cursor and icon handles and the pictures they name. LoadCursor and LoadIcon
// hand out one handle per picture; the dialog manager draws icons and the
// pointer calls show cursors through these lookups.

#include "platform/backend/DisplayBackend.h"
#include "platform/resource/IconImage.h"
#include "platform/win/WinTypes.h"

namespace platform {

// The handle of a picture (the same picture always gives the same handle);
// nullptr for no picture. Pictures must outlive their handles' use.
HCURSOR CursorHandleFor(const CursorImage* image);
HICON IconHandleFor(const IconImage* image);

// The picture a handle names; nullptr for a handle that names none.
const CursorImage* CursorImageOf(HCURSOR cursor);
const IconImage* IconImageOf(HICON icon);

// The system's arrow cursor.
HCURSOR ArrowCursor();

// Forgets every handle (StopPlatform).
void ClearCursorTable();

}  // namespace platform
