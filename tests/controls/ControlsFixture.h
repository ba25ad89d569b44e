#pragma once
// The control tests' fixture: the platform on the fake display with the
// standard controls registered, a visible grey host window that records the
// notifications, draw and measure requests its controls send (and draws
// owner-drawn entries as colour swatches, the way the setup dialog does),
// and helpers that deliver mouse and key input through the backend.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/InputEvent.h"
#include "platform/win/WinApi.h"
#include "tests/support/FakeDisplay.h"

namespace controlstest {

struct Notification {
    int id;
    WORD code;
    HWND control;
};

class ControlsFixture : public ::testing::Test {
public:
    static inline std::vector<Notification> notifications;
    static inline std::vector<DRAWITEMSTRUCT> draws;
    static inline std::vector<MEASUREITEMSTRUCT> measures;
    static inline UINT measuredHeight = 16;  // what the host answers to WM_MEASUREITEM

protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the host, in the dialog font ("Helv" 8 points).
    HWND Make(const char* className, DWORD style, int x, int y, int width, int height, int id, const char* text = "");
    HWND Host() const { return host_; }

    // Delivers everything queued and everything it causes, paints included;
    // messages for `dialog` go through its dialog keyboard first.
    void Pump();
    HWND dialog = nullptr;
    // Mouse input at a point of window's client area.
    void ClickAt(HWND window, int x, int y);
    void Click(HWND window);  // at the middle of its client area
    void PressAt(HWND window, int x, int y);
    void ReleaseAt(HWND window, int x, int y);
    void MoveTo(HWND window, int x, int y);
    void Key(unsigned virtualKey, char character = 0, platform::KeyModifiers modifiers = {});
    void KeyDown(unsigned virtualKey, char character = 0, platform::KeyModifiers modifiers = {});
    void KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers = {});
    void Type(const std::string& text);

    // A pixel of a window's client area on its top-level surface, as 0x00RRGGBB.
    static std::uint32_t PixelAt(HWND window, int x, int y);
    static std::string TextOf(HWND window);
    static std::vector<WORD> CodesFrom(HWND control);
    static LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(window, message, wParam, lParam);
    }

    testsupport::FakeDisplay backend;

private:
    void QueuePointer(platform::InputEvent::Kind kind, HWND window, int x, int y);

    HWND host_ = nullptr;
};

}  // namespace controlstest
