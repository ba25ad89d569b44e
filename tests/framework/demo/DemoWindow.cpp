/*
 * Moves a coloured square across a window by timer and closes the window on a key. AfterCreate
 * starts the timer, and each tick erases, moves and redraws the square directly. Paint draws at
 * the same stored position, so a repaint between ticks shows the square where the last tick left
 * it.
 */
#include "tests/framework/demo/DemoWindow.h"

#include "platform/win/WinApi.h"

namespace fwdemo {

namespace {

constexpr UINT timerId = 1;
constexpr COLORREF squareColour = RGB(0, 0, 255);
constexpr COLORREF background = RGB(255, 255, 255);

}  // namespace

FW_RESPONSES(DemoWindow, fw::WindowObject) {
    OnMessage(WM_TIMER, &DemoWindow::Tick),
    OnMessage(WM_KEYDOWN, &DemoWindow::CloseOnKey),
};

DemoWindow::DemoWindow(UINT tickPeriodMs) : WindowObject(nullptr, "Framework Demo"), tickPeriodMs_(tickPeriodMs)
{
    attributes.x = 40;
    attributes.y = 40;
    attributes.w = 320;
    attributes.h = 240;
}

DemoWindow::~DemoWindow()
{
    if (window != nullptr) KillTimer(window, timerId);
}

void DemoWindow::AfterCreate()
{
    WindowObject::AfterCreate();
    SetTimer(window, timerId, tickPeriodMs_, nullptr);
}

void DemoWindow::Paint(HDC dc, PAINTSTRUCT&)
{
    DrawSquare(dc, squareColour);
}

void DemoWindow::Tick(fw::MessageRecord& message)
{
    RECT client {};
    GetClientRect(message.window, &client);
    const int travel = client.right - squareSize;
    HDC dc = GetDC(message.window);
    // Erasing has to come before the move, since DrawSquare uses the current position.
    DrawSquare(dc, background);
    // With a travel of 200, a square at 196 goes to 200 % 200 = 0. A client area no wider than the
    // square keeps it at 0 and avoids dividing by zero.
    squareLeft_ = travel > 0 ? (squareLeft_ + stepPixels) % travel : 0;
    DrawSquare(dc, squareColour);
    ReleaseDC(message.window, dc);
}

void DemoWindow::CloseOnKey(fw::MessageRecord& message)
{
    PostMessage(message.window, WM_CLOSE, 0, 0);
}

RECT DemoWindow::SquareRect() const
{
    // Right and bottom are exclusive: a left of 16 fills pixels 16 to 35.
    return { squareLeft_, squareTop, squareLeft_ + squareSize, squareTop + squareSize };
}

void DemoWindow::DrawSquare(HDC dc, COLORREF colour) const
{
    const RECT square = SquareRect();
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &square, brush);
    DeleteObject(brush);
}

}  // namespace fwdemo
