/*
 * Gives each window test a freshly started platform on its own backend and takes it down
 * afterwards. Between the two, the helpers create windows of the recording classes, drive the
 * message loop and read pixels back from a window or from the last presentation. The message log
 * is shared by the whole process, so it is cleared on both sides of a test.
 */
#include "tests/window/WindowFixture.h"
#include "tests/support/GdiProbe.h"

namespace windowtest {
namespace {

void RegisterRecordingClass(const char* name, COLORREF background)
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hInstance = GetProgramInstance();
    // Needs the platform running, so SetUp calls this after StartPlatform.
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(background);
    windowClass.lpszClassName = name;
    ASSERT_TRUE(RegisterClass(&windowClass));
}

}  // namespace

void WindowFixture::SetUp()
{
    MessageLog::Current().Clear();
    platform::StartPlatform(backend);
    RegisterRecordingClass("Blue", blue);
    RegisterRecordingClass("Red", red);
}

void WindowFixture::TearDown()
{
    // `backend` is a member and still exists here, because the fixture is destroyed after
    // TearDown.
    platform::StopPlatform();
    MessageLog::Current().Clear();
}

HWND WindowFixture::Popup(const platform::Rect& rect, DWORD style, HWND owner, DWORD exStyle, const char* className)
{
    // The rectangle holds edges while the call wants a size, so { 10, 10, 60, 30 } becomes 50 x 20
    // at (10, 10).
    return CreateWindowEx(exStyle, className, "popup", style, rect.left, rect.top, rect.Width(), rect.Height(), owner,
                          nullptr, GetProgramInstance(), nullptr);
}

HWND WindowFixture::Child(HWND parent, const platform::Rect& rect, int id, DWORD style, const char* className)
{
    // For a child window the menu parameter carries its id, widened to pointer size before the
    // cast.
    return CreateWindowEx(0, className, "child", style, rect.left, rect.top, rect.Width(), rect.Height(), parent,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetProgramInstance(), nullptr);
}

void WindowFixture::Pump()
{
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message has been taken by now and is not put back; anything behind it stays
        // queued.
        if (msg.message == WM_QUIT) return;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

WPARAM WindowFixture::RunToQuit()
{
    MSG msg {};
    // GetMessage returns zero for WM_QUIT, leaving it in `msg` for the exit code below.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    return msg.wParam;
}

COLORREF WindowFixture::ClientPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

platform::Pixel WindowFixture::ScreenPixel(int x, int y) const
{
    // Zero stands for a pixel when nothing has been presented yet.
    if (backend.presents.empty()) return 0;
    return backend.presents.back().screen.At(x, y);
}

}  // namespace windowtest
