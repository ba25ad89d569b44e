#pragma once
// Creating and destroying windows. Creation sends WM_CREATE before the window
// is shown (-1 from it fails the creation); WS_VISIBLE shows it afterwards.
// Destruction hides the window (erasing what it leaves), moves activation,
// focus and capture away, destroys the windows it owns, sends WM_DESTROY,
// destroys its children, sends WM_NCDESTROY and forgets it.
// WindowLifecycle.cpp also holds CreateWindowEx, DestroyWindow, IsWindow and
// DefWindowProc, the default processing of window messages.

#include "platform/window/WindowManager.h"

namespace platform {

struct CreateRequest {
    DWORD exStyle = 0;
    const char* className = nullptr;
    const char* windowName = nullptr;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HWND parent = nullptr;
    HMENU menuOrId = nullptr;
    HINSTANCE instance = nullptr;
    void* createParams = nullptr;
};

HWND CreateWindowFrom(WindowManager& manager, const CreateRequest& request);
bool DestroyWindowTree(WindowManager& manager, HWND window);

}  // namespace platform
