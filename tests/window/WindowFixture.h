#pragma once
// The platform started on a FakeDisplay, with two recording window classes:
// "Blue" and "Red", named after their background brushes.

#include <gtest/gtest.h>

#include "platform/gfx/Rect.h"
#include "platform/system/Platform.h"
#include "platform/win/WinApi.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/InputEvents.h"
#include "tests/window/MessageLog.h"

namespace windowtest {

using testsupport::KeyDown;
using testsupport::KeyUp;
using testsupport::MoveTo;
using testsupport::PresentRecord;
using testsupport::Press;
using testsupport::Release;
using testsupport::Terminate;

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MessageLog& Log() { return MessageLog::Current(); }

    HWND Popup(const platform::Rect& rect, DWORD style = WS_POPUP | WS_VISIBLE, HWND owner = nullptr, DWORD exStyle = 0,
               const char* className = "Blue");
    HWND Child(HWND parent, const platform::Rect& rect, int id, DWORD style = WS_CHILD | WS_VISIBLE,
               const char* className = "Blue");

    // Takes and dispatches messages until none is waiting, without waiting.
    void Pump();
    // Runs a GetMessage loop to WM_QUIT; returns its wParam.
    WPARAM RunToQuit();

    // A pixel of a window's surface, as a device context of the window reads it.
    COLORREF ClientPixel(HWND window, int x, int y);
    // A pixel of the screen as last presented.
    platform::Pixel ScreenPixel(int x, int y) const;

    testsupport::FakeDisplay backend;
};

}  // namespace windowtest
