/*
 * Binds a C++ object to a system window and turns the window's messages into calls on that object.
 * Create passes the object as the creation parameter, and the first creation message stores it as
 * the window's user data, where WindowProcedure finds it for each later message and dispatches
 * through the response tables. Destruction may start from either side: deleting the object
 * destroys the window, while a window destroyed first leaves the object alive with a null handle.
 */
#include "platform/framework/WindowObject.h"

#include <cstdint>

#include "platform/framework/Application.h"
#include "platform/win/WinApi.h"

namespace fw {

namespace {

constexpr const char* defaultClassName = "FrameworkWindow";

// PostQuitMessage's code for the main window: the value of its handle.
int HandleValue(HWND window)
{
    // A 64-bit handle loses its upper half here, as the quit code is an int.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace

// The root table: its null base ends Find's walk. Erased is called by hand because ResponseTable's
// constructor takes plain entries, not the typed ones.
const ResponseTable WindowObject::classResponses(
    nullptr, {
                 OnMessage(WM_CREATE, &WindowObject::HandleCreate).Erased(),
                 OnMessage(WM_ACTIVATE, &WindowObject::HandleActivate).Erased(),
                 OnMessage(WM_CLOSE, &WindowObject::HandleClose).Erased(),
                 OnMessage(WM_PAINT, &WindowObject::HandlePaint).Erased(),
                 OnMessage(WM_QUERYENDSESSION, &WindowObject::HandleQueryEndSession).Erased(),
                 OnMessage(WM_DESTROY, &WindowObject::HandleDestroy).Erased(),
             });

WindowObject::WindowObject(WindowObject* parentObject, const char* windowTitle)
    : parent(parentObject), title(windowTitle != nullptr ? windowTitle : "")
{
    // Create reads the attributes later, so the style can still be changed between construction
    // and that call.
    if (parent != nullptr) attributes.style = WS_CHILD | WS_VISIBLE;
}

WindowObject::~WindowObject()
{
    if (window != nullptr) {
        // Its WM_DESTROY still reaches this object (as a WindowObject by now),
        // so the main window posts the quit message; WM_NCDESTROY detaches it.
        DestroyWindow(window);
        // Covers a DestroyWindow that did not lead to WM_NCDESTROY: the user data must not keep
        // pointing at an object that is going.
        if (window != nullptr) Detach();
    }
    // Comes after the window's destruction, because HandleDestroy must still find this object as
    // mainWindow to post the quit message.
    ForgetInApplication();
}

void WindowObject::DefaultProcessing(MessageRecord& message)
{
    message.result = static_cast<LONG>(DefWindowProc(message.window, message.message, message.wParam, message.lParam));
}

const char* WindowObject::ClassName() const
{
    return defaultClassName;
}

void WindowObject::ClassAttributes(WNDCLASS& windowClass)
{
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &WindowObject::WindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetProgramInstance();
    windowClass.hIcon = nullptr;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = ClassName();
}

void WindowObject::AfterCreate() {}

void WindowObject::Paint(HDC, PAINTSTRUCT&) {}

bool WindowObject::MayClose()
{
    return true;
}

bool WindowObject::Create()
{
    if (!RegisterClassOnce()) {
        status = statusCreateFailed;
        return false;
    }
    HWND parentWindow = parent != nullptr ? parent->window : nullptr;
    // For a child window the menu argument carries the control identifier; going through intptr_t
    // widens it to pointer size first.
    HMENU menuOrId = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(attributes.id));
    // The flag spans the call because WM_CREATE, and WM_DESTROY after a refusal, arrive inside it.
    creating_ = true;
    HWND created = CreateWindowEx(attributes.exStyle, ClassName(), title.c_str(), attributes.style, attributes.x,
                                  attributes.y, attributes.w, attributes.h, parentWindow, menuOrId,
                                  GetProgramInstance(), this);
    creating_ = false;
    if (created == nullptr) {
        if (window != nullptr) Detach();
        // A negative status set by AfterCreate is kept as the more exact cause; a status of 0
        // becomes -2.
        if (status >= 0) status = statusCreateFailed;
        return false;
    }
    if (window == nullptr) Attach(created);
    return true;
}

void WindowObject::Show(int showCommand)
{
    if (window != nullptr) ShowWindow(window, showCommand);
}

void WindowObject::Dispatch(MessageRecord& message)
{
    ResponseHandler handler = Responses().Find(message);
    if (handler != nullptr)
        (this->*handler)(message);
    else
        DefaultProcessing(message);
}

LRESULT WindowObject::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* object = static_cast<WindowObject*>(GetWindowUserData(handle));
    if (object == nullptr && (message == WM_NCCREATE || message == WM_CREATE) && lParam != 0) {
        const auto* creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        object = static_cast<WindowObject*>(creation->lpCreateParams);
        if (object != nullptr) object->Attach(handle);
    }
    // Messages outside the attached span, such as WM_GETMINMAXINFO ahead of WM_NCCREATE, still
    // need default processing.
    if (object == nullptr) return DefWindowProc(handle, message, wParam, lParam);

    MessageRecord record { handle, message, wParam, lParam, 1 };
    // The window's last message is taken before dispatch, so a response table entry for
    // WM_NCDESTROY would not run.
    if (message == WM_NCDESTROY) {
        object->Detach();
        return DefWindowProc(handle, message, wParam, lParam);
    }
    object->Dispatch(record);  // may delete the object
    // The record lives on this stack frame, so its result can be read even if the handler deleted
    // the object.
    return record.result;
}

void WindowObject::HandleCreate(MessageRecord& message)
{
    AfterCreate();
    if (status < 0) {
        // Answering -1 makes the system destroy the window and CreateWindowEx return null, which
        // Create reports as failure.
        message.result = -1;
        return;
    }
    DefaultProcessing(message);
}

void WindowObject::HandleActivate(MessageRecord& message)
{
    // A plain window takes the keyboard away from any modeless dialog.
    if (LOWORD(message.wParam) != WA_INACTIVE && TheApplication() != nullptr)
        TheApplication()->SetKeyboardDialog(nullptr);
    DefaultProcessing(message);
}

void WindowObject::HandleClose(MessageRecord&)
{
    // The destructor destroys the window, so default processing, which would also destroy it, is
    // left out.
    if (CloseAllowed()) delete this;
}

void WindowObject::HandlePaint(MessageRecord& message)
{
    PAINTSTRUCT paint {};
    // BeginPaint validates the update region; without it the system would keep sending WM_PAINT.
    HDC dc = BeginPaint(message.window, &paint);
    Paint(dc, paint);
    EndPaint(message.window, &paint);
}

void WindowObject::HandleQueryEndSession(MessageRecord& message)
{
    message.result = CloseAllowed() ? 1 : 0;
}

void WindowObject::HandleDestroy(MessageRecord& message)
{
    if (IsMainWindow()) {
        TheApplication()->mainWindow = nullptr;
        // A main window whose creation was refused never ran: no quit message,
        // which would also end the error report's message box at once.
        if (!creating_) PostQuitMessage(HandleValue(message.window));
    }
    DefaultProcessing(message);
}

bool WindowObject::RegisterClassOnce()
{
    WNDCLASS existing {};
    // Asks the system instead of keeping a flag, so objects that share a class name share one
    // registration, with the attributes of whichever registered first.
    if (GetClassInfo(GetProgramInstance(), ClassName(), &existing)) return true;
    WNDCLASS windowClass {};
    ClassAttributes(windowClass);
    return RegisterClass(&windowClass) != FALSE;
}

bool WindowObject::IsMainWindow() const
{
    const Application* application = TheApplication();
    return application != nullptr && application->mainWindow == this;
}

bool WindowObject::CloseAllowed()
{
    // For the main window its own MayClose is not asked here; the application's answer stands
    // alone.
    return IsMainWindow() ? TheApplication()->MayClose() : MayClose();
}

void WindowObject::ForgetInApplication()
{
    Application* application = TheApplication();
    if (application == nullptr) return;
    if (application->mainWindow == this) application->mainWindow = nullptr;
    if (application->keyboardDialog == this) application->SetKeyboardDialog(nullptr);
}

void WindowObject::Attach(HWND handle)
{
    window = handle;
    SetWindowUserData(handle, this);
}

void WindowObject::Detach()
{
    // The user data goes first, since clearing it needs the handle that the next line drops.
    SetWindowUserData(window, nullptr);
    window = nullptr;
}

}  // namespace fw
