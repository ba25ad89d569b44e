// MessageBox: an owner that is no window counts as none.

#include "platform/dialog/MessageBoxDialog.h"
#include "platform/win/WinApi.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
    platform::MessageBoxDialog box(owner, text, caption, type);
    return box.Run();
}
