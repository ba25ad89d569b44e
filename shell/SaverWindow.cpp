#include "shell/SaverWindow.h"

#include "platform/win/WinApi.h"
#include "shell/PasswordPrompt.h"
#include "shell/SaverApp.h"

FW_RESPONSES(SaverWindow, fw::WindowObject) {
    OnMessage(WM_SYSCOMMAND, &SaverWindow::HandleSysCommand),
};

SaverWindow::SaverWindow(fw::WindowObject* owner, const char* windowTitle, std::int16_t backgroundBrushIndex)
    : fw::WindowObject(owner, windowTitle), brushIndex(backgroundBrushIndex)
{
    passwordProtected = false;
    scrambledPassword[0] = '\0';
    ignoreNextMove = true;
    ShowCursor(FALSE);
    blankCursor = LoadCursor(GetProgramInstance(), "EMPTY");
    attributes.exStyle = WS_EX_TOPMOST;
    attributes.style = WS_POPUP;
}

// The pointer stays as the close attempts left it, and the blank cursor
// belongs to the program's resources: nothing to restore or release.
SaverWindow::~SaverWindow() = default;

const char* SaverWindow::ClassName() const
{
    return "ScreenSaverClass";
}

void SaverWindow::ClassAttributes(WNDCLASS& windowClass)
{
    fw::WindowObject::ClassAttributes(windowClass);
    windowClass.style = CS_SAVEBITS;
    windowClass.hIcon = nullptr;
    windowClass.hCursor = blankCursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(brushIndex));
}

void SaverWindow::AfterCreate()
{
    fw::WindowObject::AfterCreate();
    POINT pointer {};
    GetCursorPos(&pointer);
    startPos.x = static_cast<std::int16_t>(pointer.x);
    startPos.y = static_cast<std::int16_t>(pointer.y);
    // The whole desktop, also where displays lie left of or above the
    // primary one and the desktop begins before (0, 0).
    RECT desktop {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    MoveWindow(window, desktop.left, desktop.top, desktop.right - desktop.left, desktop.bottom - desktop.top, TRUE);
}

void SaverWindow::Idle() {}

void SaverWindow::DefaultProcessing(fw::MessageRecord& message)
{
    WatchInput(message);
    fw::WindowObject::DefaultProcessing(message);
}

void SaverWindow::WatchInput(const fw::MessageRecord& message)
{
    switch (message.message) {
    case WM_MOUSEMOVE: {
        // lParam holds client coordinates and startPos screen ones; the client
        // area starts at the desktop's top-left, which is the screen's origin
        // unless a display lies left of or above the primary one.
        POINT at { static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(message.lParam))),
                   static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(message.lParam))) };
        ClientToScreen(window, &at);
        if (at.x != startPos.x || at.y != startPos.y) {
            if (ignoreNextMove)
                ignoreNextMove = false;
            else
                AttemptClose();
        }
        break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: AttemptClose(); break;
    default: break;
    }
}

void SaverWindow::AttemptClose()
{
    cancelled = false;
    ShowCursor(TRUE);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (passwordProtected && !AskForPassword()) cancelled = true;
    if (!cancelled)
        PostMessage(window, WM_CLOSE, 0, 0);
    else
        ignoreNextMove = true;
}

// Runs the password prompt; true only when it ended with OK. The prompt sets
// cancelled itself when it is cancelled; a prompt that could not run counts
// as cancelled too.
bool SaverWindow::AskForPassword()
{
    auto* prompt = new PasswordPrompt(this, "TYPEPWD");
    return TheSaverApp().RunModal(prompt) == IDOK;
}

// A protected saver also refuses SC_CLOSE: the default processing of Alt+F4
// asks for it after the close attempt has run, which would end the saver even
// when its prompt was cancelled. Its own close attempt posts WM_CLOSE instead.
void SaverWindow::HandleSysCommand(fw::MessageRecord& message)
{
    WPARAM command = message.wParam & 0xFFF0;
    if (command == SC_SCREENSAVE || (command == SC_CLOSE && passwordProtected)) {
        message.result = command == SC_SCREENSAVE ? 1 : 0;
        return;
    }
    DefaultProcessing(message);
}
