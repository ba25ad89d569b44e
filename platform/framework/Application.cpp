/*
 * Carries a program from set-up to exit, with status deciding each step. Set-up leaves it at
 * statusOk or at an error; Run then either pumps messages or reports the error, and the pump
 * finally replaces it with the quit code. Window objects passed to MakeWindow are either returned
 * with their window created or deleted.
 */
#include "platform/framework/Application.h"

#include <cstdio>

#include "platform/win/WinApi.h"

namespace fw {

namespace {

Application* theApplication = nullptr;
DialogMessageFilter installedFilter = nullptr;

// WM_QUIT's code as the 16-bit status keeps it.
std::int16_t StatusFromQuitCode(WPARAM code)
{
    // Only the low 16 bits survive, read as signed: 65535 becomes -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(code & 0xFFFF));
}

}  // namespace

Application* TheApplication()
{
    return theApplication;
}

void SetDialogMessageFilter(DialogMessageFilter filter)
{
    installedFilter = filter;
}

Application::Application(const char* applicationName) : name(applicationName != nullptr ? applicationName : "")
{
    theApplication = this;
}

Application::~Application()
{
    // A pump that ended without the main window closing (the session was
    // terminated) leaves the object behind; the framework owns it.
    WindowObject* remaining = mainWindow;
    // Cleared before the delete, so that code running during the window's destruction does not
    // find a half-destroyed main window through the application.
    mainWindow = nullptr;
    delete remaining;
    // If another application object has been constructed since, the reference is its own and
    // stays.
    if (theApplication == this) theApplication = nullptr;
}

void Application::Start()
{
    // No second copy of the program ever runs beside this one.
    FirstInstanceSetUp();
    // A first-instance set-up that changes status prevents the main window from being made, and
    // Run reports that status.
    if (status == statusOk) InstanceSetUp();
}

void Application::FirstInstanceSetUp() {}

void Application::InstanceSetUp()
{
    ChooseMainWindow();
    // The assignment matters on failure too: MakeWindow has then deleted the object, and nullptr
    // replaces the dangling pointer.
    mainWindow = MakeWindow(mainWindow);
    if (mainWindow != nullptr)
        mainWindow->Show(GetStartupShowCommand());
    else
        status = statusNoMainWindow;
}

void Application::Run()
{
    if (status == statusOk)
        PumpMessages();
    else
        ErrorReport(status);
}

void Application::PumpMessages()
{
    MSG msg {};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // msg still holds the WM_QUIT that ended the loop, so its wParam is the exit code.
    status = StatusFromQuitCode(msg.wParam);
}

bool Application::PreTranslate(MSG& msg)
{
    return DialogKeyboardStep(msg) || MdiAcceleratorStep(msg) || AcceleratorStep(msg);
}

bool Application::DialogKeyboardStep(MSG& msg)
{
    // A dialog object can outlive its window, with window set back to nullptr; there is then
    // nothing to offer the message to.
    if (keyboardDialog == nullptr || keyboardDialog->window == nullptr) return false;
    return installedFilter != nullptr && installedFilter(keyboardDialog->window, &msg) != FALSE;
}

bool Application::AcceleratorStep(MSG&)
{
    // The platform has no accelerator tables, so acceleratorTable stays 0.
    return false;
}

bool Application::MdiAcceleratorStep(MSG&)
{
    return false;
}

WindowObject* Application::MakeWindow(WindowObject* windowObject)
{
    // ValidateWindow only refuses and reports; the delete is done here, and does nothing for a
    // null object.
    if (!ValidateWindow(windowObject)) {
        delete windowObject;
        return nullptr;
    }
    if (!windowObject->Create()) {
        // The report reads the object's status, so it has to come before the delete.
        ErrorReport(windowObject->status);
        delete windowObject;
        return nullptr;
    }
    return windowObject;
}

bool Application::ValidateWindow(WindowObject* windowObject)
{
    if (windowObject == nullptr) {
        ErrorReport(statusNoObject);
        return false;
    }
    // Only negative values count as errors; a positive status passes.
    if (windowObject->status < 0) {
        ErrorReport(windowObject->status);
        return false;
    }
    return true;
}

int Application::ErrorReport(int errorCode)
{
    char text[64];
    // The longest int takes 11 characters, which makes 35 in all, so 64 bytes are enough.
    std::snprintf(text, sizeof text, "Error code = %d. Continue?", errorCode);
    return MessageBox(nullptr, text, "Application Error", MB_YESNO | MB_ICONHAND);
}

bool Application::MayClose()
{
    // Without a main window there is nobody to object, so closing is allowed.
    return mainWindow == nullptr || mainWindow->MayClose();
}

}  // namespace fw
