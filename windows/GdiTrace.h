#pragma once
// The traced build's drawing calls: each writes its line of the GDI log (the
// format of docs/gdi-log.md) to the file named by POLYDRA_GDI_LOG, then makes
// the system's call. Polyline and SetPixel lines, the pens made and the
// WM_TIMER before each timer message are written; handles are not, since the
// system numbers them its own way. The program's calls reach these through the
// glue's WinApi.h in the traced build.

#include <windows.h>

BOOL TracedPolyline(HDC dc, const POINT* points, int count);
COLORREF TracedSetPixel(HDC dc, int x, int y, COLORREF colour);
HPEN TracedCreatePen(int style, int width, COLORREF colour);
HGDIOBJ TracedSelectObject(HDC dc, HGDIOBJ object);
int TracedGetDeviceCaps(HDC dc, int index);
LRESULT TracedDispatchMessage(const MSG* msg);
