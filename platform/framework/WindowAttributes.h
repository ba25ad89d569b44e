#pragma once
// What a window object passes to CreateWindowEx when it makes its window.

#include "platform/win/WinTypes.h"

namespace fw {

struct WindowAttributes {
    DWORD style = WS_OVERLAPPEDWINDOW;  // the window object sets WS_CHILD | WS_VISIBLE for a child
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int w = CW_USEDEFAULT;
    int h = CW_USEDEFAULT;
    int id = 0;                    // a child window's control identifier
    void* createParam = nullptr;   // the object's own creation data; the window gets the object itself
};

}  // namespace fw
