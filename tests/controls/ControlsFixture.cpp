/*
 * Gives control tests a running platform with one host window, a way to feed input and a record of
 * what the controls tell their parent. Input events are queued on the test backend, Pump fetches
 * the resulting messages and dispatches them, and HostProcedure stores each WM_COMMAND,
 * WM_DRAWITEM and WM_MEASUREITEM in static lists that the tests read. SetUp clears those lists,
 * starts the platform and creates the host, which becomes the parent of each control from Make.
 */
#include "tests/controls/ControlsFixture.h"

#include <cctype>

#include "platform/controls/ControlWindow.h"
#include "platform/dialog/DialogBuilder.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/system/Platform.h"
#include "platform/text/Font.h"
#include "tests/support/GdiProbe.h"

namespace controlstest {
namespace {

constexpr const char* hostClass = "ControlsHost";

// The setup dialog's way with its colour list: a swatch of the entry's
// colour, and a focus rectangle two pixels inside a selected or focused one.
void DrawSwatch(const DRAWITEMSTRUCT& draw)
{
    if (draw.CtlType != ODT_COMBOBOX) return;
    RECT rect = draw.rcItem;
    // A mere focus change does not refill the swatch, so what is already on the screen stays.
    if ((draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(draw.itemData));
        FillRect(draw.hDC, &rect, brush);
        DeleteObject(brush);
    }
    // DrawFocusRect inverts pixels, so a second call on the same rectangle erases it. A focus
    // change therefore toggles the rectangle, while a refill above starts again from the plain
    // swatch.
    if ((draw.itemState & (ODS_FOCUS | ODS_SELECTED)) != 0) {
        InflateRect(&rect, -2, -2);
        DrawFocusRect(draw.hDC, &rect);
    }
}

LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        ControlsFixture::notifications.push_back({ LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam) });
        return 0;
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Copied, because the structure belongs to the sender and need not outlive the message.
        ControlsFixture::draws.push_back(*draw);
        DrawSwatch(*draw);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Recorded before the height is set, so measures shows what the control proposed.
        ControlsFixture::measures.push_back(*measure);
        measure->itemHeight = ControlsFixture::measuredHeight;
        return TRUE;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void ControlsFixture::SetUp()
{
    // The lists are static and would otherwise carry one test's messages into the next.
    notifications.clear();
    draws.clear();
    measures.clear();
    measuredHeight = 16;
    platform::StartPlatform(backend);
    platform::RegisterStandardControls();
    WNDCLASS host {};
    host.lpfnWndProc = HostProcedure;
    host.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    host.lpszClassName = hostClass;
    RegisterClass(&host);
    host_ = CreateWindowEx(0, hostClass, "Host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(host_, nullptr);
    Pump();
}

void ControlsFixture::TearDown()
{
    platform::StopPlatform();
    platform::InstallResources(nullptr);
}

HWND ControlsFixture::Make(const char* className, DWORD style, int x, int y, int width, int height, int id,
                           const char* text)
{
    HWND control = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, host_,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    EXPECT_NE(control, nullptr) << className;
    // Each control gets the same font, without asking for a redraw; the Pump after it does the
    // painting, so pixels can be read once Make returns.
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(platform::FontHandleOf(platform::Font::Find("Helv", 8))),
                FALSE);
    Pump();
    return control;
}

void ControlsFixture::Pump()
{
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A dialog that is set sees each message first; what it handles, such as a move by Tab or
        // an arrow key, must not be dispatched a second time.
        if (dialog != nullptr && IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ControlsFixture::QueuePointer(platform::InputEvent::Kind kind, HWND window, int x, int y)
{
    // The backend gets screen positions. For a control at 10, 10 in the host at 20, 20, the point
    // 40, 12 becomes 70, 42.
    POINT at { x, y };
    ClientToScreen(window, &at);
    platform::InputEvent event;
    event.kind = kind;
    event.position = { at.x, at.y };
    backend.Queue(event);
}

void ControlsFixture::MoveTo(HWND window, int x, int y)
{
    QueuePointer(platform::InputEvent::Kind::PointerMove, window, x, y);
    Pump();
}

void ControlsFixture::PressAt(HWND window, int x, int y)
{
    QueuePointer(platform::InputEvent::Kind::PointerMove, window, x, y);
    QueuePointer(platform::InputEvent::Kind::ButtonDown, window, x, y);
    Pump();
}

void ControlsFixture::ReleaseAt(HWND window, int x, int y)
{
    QueuePointer(platform::InputEvent::Kind::PointerMove, window, x, y);
    QueuePointer(platform::InputEvent::Kind::ButtonUp, window, x, y);
    Pump();
}

void ControlsFixture::ClickAt(HWND window, int x, int y)
{
    PressAt(window, x, y);
    ReleaseAt(window, x, y);
}

void ControlsFixture::Click(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    ClickAt(window, client.right / 2, client.bottom / 2);
}

void ControlsFixture::KeyDown(unsigned virtualKey, char character, platform::KeyModifiers modifiers)
{
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::KeyDown;
    event.virtualKey = virtualKey;
    event.character = character;
    event.modifiers = modifiers;
    backend.Queue(event);
    Pump();
}

void ControlsFixture::KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers)
{
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::KeyUp;
    event.virtualKey = virtualKey;
    event.modifiers = modifiers;
    backend.Queue(event);
    Pump();
}

void ControlsFixture::Key(unsigned virtualKey, char character, platform::KeyModifiers modifiers)
{
    KeyDown(virtualKey, character, modifiers);
    KeyUp(virtualKey, modifiers);
}

void ControlsFixture::Type(const std::string& text)
{
    for (char c : text) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const auto key = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(c)));
        platform::KeyModifiers modifiers;
        modifiers.shift = upper;
        // Letters and digits use their upper-case character as the key code, and other characters
        // go as VK_SPACE with the real character beside it. So a gives key A, and A gives key A
        // with Shift.
        const unsigned virtualKey = std::isalnum(static_cast<unsigned char>(c)) ? key : VK_SPACE;
        KeyDown(virtualKey, c, modifiers);
        KeyUp(virtualKey);  // Shift goes up with the key
    }
}

std::uint32_t ControlsFixture::PixelAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    // Reads what is on the screen now, so pending paints must have been pumped first.
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return platform::PixelFromColorref(colour);
}

std::string ControlsFixture::TextOf(HWND window)
{
    char text[256] = {};
    // Longer text is cut to 255 characters and the terminator.
    GetWindowText(window, text, sizeof text);
    return text;
}

std::vector<WORD> ControlsFixture::CodesFrom(HWND control)
{
    std::vector<WORD> codes;
    for (const Notification& notice : notifications) {
        // Matched by window handle and not by id; the order of arrival is kept.
        if (notice.control == control) codes.push_back(notice.code);
    }
    return codes;
}

}  // namespace controlstest
