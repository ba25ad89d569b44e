#pragma once
// Values of the Windows-like interface that the window manager and the dialog
// manager use beyond platform/win/WinTypes.h: hit-test codes, the special
// insert-after windows of SetWindowPos, further show commands and sizes.

#include "platform/win/WinTypes.h"

// WM_NCHITTEST results.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTCLOSE = 20;

// WM_MOUSEACTIVATE results: whether a press activates its top-level window,
// and whether the press itself is then dropped.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// SetWindowPos's insert-after values that name no window.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// ShowWindow commands that show without activating.
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOWNA = 8;

// WM_SIZE's wParam.
constexpr WPARAM SIZE_RESTORED = 0;

// The shortest timer period; SetTimer raises shorter ones to it.
constexpr UINT USER_TIMER_MINIMUM = 10;

// Mouse buttons as GetKeyState knows them.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
