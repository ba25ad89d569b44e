#pragma once
// The demo's window: a blue square that moves across a white client area on
// a timer. Any key closes it.

#include "platform/framework/WindowObject.h"

namespace fwdemo {

class DemoWindow : public fw::WindowObject {
public:
    static constexpr int squareSize = 20;
    static constexpr int stepPixels = 4;
    static constexpr int squareTop = 40;

    explicit DemoWindow(UINT tickPeriodMs);
    ~DemoWindow() override;

    void AfterCreate() override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;

private:
    void Tick(fw::MessageRecord& message);
    void CloseOnKey(fw::MessageRecord& message);
    RECT SquareRect() const;
    void DrawSquare(HDC dc, COLORREF colour) const;

    UINT tickPeriodMs_;
    int squareLeft_ = 0;

    FW_DECLARE_RESPONSES(DemoWindow);
};

}  // namespace fwdemo
