#pragma once
// The framework's application object: makes and shows the main window, runs
// the message pump, pre-translates messages, and reports failures.
//
// A program has exactly one application object, reachable through
// TheApplication(). Its set-up runs in two parts: the construction (which
// only fills in the fields and sets the global reference) and Start(), which
// runs the first-instance and instance set-up. The set-up calls virtual
// operations such as ChooseMainWindow, and a virtual call made from a base
// class's constructor never reaches the derived class, so the set-up cannot
// run inside the construction. RunProgram (RunProgram.h) calls Start right
// after constructing the application.

#include <cstdint>
#include <string>

#include "platform/framework/WindowObject.h"
#include "platform/win/WinTypes.h"

namespace fw {

class DialogObject;

// How the application's dialog keyboard step hands a message to the keyboard
// dialog: IsDialogMessage's shape. The dialog objects install IsDialogMessage
// here when they come to use it; the framework itself does not call the
// dialog manager, so it links without it. With no filter installed the step
// consumes nothing.
using DialogMessageFilter = BOOL (*)(HWND dialog, MSG* msg);

void SetDialogMessageFilter(DialogMessageFilter filter);

class Application {
public:
    // Sets the global reference; status, main window, accelerator table and
    // keyboard dialog start cleared.
    explicit Application(const char* applicationName);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Releases a main window object that is still there, and clears the global reference.
    virtual ~Application();

    // Runs once, right after construction: the first-instance set-up, then,
    // if status is still 0, the instance set-up.
    void Start();

    // Called only when no other copy of the program runs. Empty.
    virtual void FirstInstanceSetUp();
    // ChooseMainWindow, then MakeWindow for it and Show with the start-up show
    // command. When the main window cannot be made, status becomes negative.
    virtual void InstanceSetUp();
    // Sets mainWindow to a new window object (not yet created).
    virtual void ChooseMainWindow() = 0;
    // PumpMessages if status is 0, else the error report for the status.
    virtual void Run();
    // Until WM_QUIT, whose wParam it stores in status: get a message, offer it
    // to PreTranslate, and translate and dispatch it unless a step consumed it.
    virtual void PumpMessages();
    // The dialog keyboard step, the multiple-document accelerator step, then
    // the accelerator step; true as soon as one of them consumes the message.
    virtual bool PreTranslate(MSG& msg);
    // IsDialogMessage for the keyboard dialog's window, if there is a keyboard dialog.
    virtual bool DialogKeyboardStep(MSG& msg);
    // Applies only when an accelerator table is set, which never happens.
    virtual bool AcceleratorStep(MSG& msg);
    // Never applies: no main window has a multiple-document client area.
    virtual bool MdiAcceleratorStep(MSG& msg);
    // Validates the object and creates its window. On failure: the error
    // report, the object released, nullptr returned.
    virtual WindowObject* MakeWindow(WindowObject* windowObject);

    // Runs a dialog object modally, owned by the dialog's parent window, and
    // returns its end code (IDOK 1, IDCANCEL 2). An object that is not usable
    // gives 2 without showing anything; a dialog that cannot be created gives
    // the error report for its (negative) end code and 2. In every case the
    // dialog object is destroyed and released before RunModal returns.
    // Defined with the dialog objects; not virtual, so that this class links
    // without them.
    std::int16_t RunModal(DialogObject* dialog);

    // A missing object, or one with a negative status, gets the error report
    // and is refused; the caller still owns it.
    virtual bool ValidateWindow(WindowObject* windowObject);
    // Shows the framework's error report for the code and returns the answer
    // (IDYES or IDNO): "Error code = N. Continue?" under the caption
    // "Application Error", with Yes and No and the stop icon, owned by no window.
    virtual int ErrorReport(int errorCode);
    // Whether the application may close: asks the main window.
    virtual bool MayClose();

    // The keyboard dialog is set by the dialog objects when one of them is
    // activated; a window object without dialog keyboard handling clears it
    // when it is activated.
    void SetKeyboardDialog(WindowObject* dialog) { keyboardDialog = dialog; }

    std::int16_t status = 0;
    std::string name;
    WindowObject* mainWindow = nullptr;
    std::uint16_t acceleratorTable = 0;
    WindowObject* keyboardDialog = nullptr;
};

// The one application object of the running program; nullptr when there is none.
Application* TheApplication();

}  // namespace fw
