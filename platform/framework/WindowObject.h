#pragma once
// The framework's window object: owns one window of the system, supplies its
// class, and receives its messages through the response tables; with the
// framework's status codes and the attributes a window object creates its
// window with.
//
// Window objects are made with new. Once created, a window object belongs to
// the framework: WM_CLOSE deletes it (which destroys its window) when it may
// close. Deleting the object destroys its window if that still exists.

#include <cstdint>
#include <string>

#include "platform/framework/ResponseTable.h"
#include "platform/win/WinTypes.h"

namespace fw {

// The framework's status codes. 0 means all is well; a failed step leaves a
// negative code in the object's status, and the error report shows it.
constexpr std::int16_t statusOk = 0;
// A window or dialog object is missing: it could not be allocated.
constexpr std::int16_t statusNoObject = -1;
// The object's window could not be made: its class was refused, the system
// refused the window, or its WM_CREATE handling answered -1.
constexpr std::int16_t statusCreateFailed = -2;
// The application could not make its main window.
constexpr std::int16_t statusNoMainWindow = -3;

// What a window object passes to CreateWindowEx when it makes its window.
struct WindowAttributes {
    DWORD style = WS_OVERLAPPEDWINDOW;  // the window object sets WS_CHILD | WS_VISIBLE for a child
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int w = CW_USEDEFAULT;
    int h = CW_USEDEFAULT;
    int id = 0;                   // a child window's control identifier
    void* createParam = nullptr;  // the object's own creation data; the window gets the object itself
};

class WindowObject {
public:
    // parent may be null (a top-level window). No window is made yet: Create makes it.
    WindowObject(WindowObject* parent, const char* title);
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    // Destroys the window if it still exists.
    virtual ~WindowObject();
    // The processing of every message that no handler takes: DefWindowProc, whose result is kept.
    virtual void DefaultProcessing(MessageRecord& message);
    // The name of the window class, registered on first use.
    virtual const char* ClassName() const;
    // The class registered under ClassName(); specialisations start from these defaults.
    virtual void ClassAttributes(WNDCLASS& windowClass);
    // Runs while the window handles WM_CREATE, before it is shown. A negative
    // status set here makes the creation fail.
    virtual void AfterCreate();
    // Draws the window on WM_PAINT, between BeginPaint and EndPaint.
    virtual void Paint(HDC dc, PAINTSTRUCT& paint);
    // Whether the window may close now.
    virtual bool MayClose();
    // Registers the class if needed and makes the window; AfterCreate runs
    // inside. Returns false, with a negative status, when that failed.
    virtual bool Create();
    virtual void Show(int showCommand);
    // The table of the object's class; FW_DECLARE_RESPONSES overrides it.
    virtual const ResponseTable& Responses() const { return classResponses; }

    // Hands a message to the first matching handler, else to DefaultProcessing.
    // A handler may delete the object: nothing of it is touched afterwards.
    void Dispatch(MessageRecord& message);

    // The window procedure of every framework window class. It finds the object
    // through the window's user data, which it sets from CREATESTRUCT's
    // lpCreateParams (the object) on WM_NCCREATE or WM_CREATE.
    static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;  // null until created, and again once the window is gone
    WindowObject* parent;
    std::string title;
    std::int16_t status = 0;  // negative after a failure (the status codes above)
    WindowAttributes attributes;

protected:
    // Entries of a response table (see ResponseTable.h).
    template <class Owner>
    static Response<Owner> OnMessage(UINT message, void (Owner::*handler)(MessageRecord&))
    {
        return { ResponseEntry::Kind::Message, message, handler };
    }
    template <class Owner>
    static Response<Owner> OnControl(int controlId, void (Owner::*handler)(MessageRecord&))
    {
        return { ResponseEntry::Kind::Control, static_cast<WORD>(controlId), handler };
    }

    // The framework's own handlers:
    //   WM_CREATE           AfterCreate, then default processing; -1 if AfterCreate left a negative status
    //   WM_ACTIVATE         on activation the application's keyboard dialog is cleared; then default processing
    //   WM_CLOSE            if the window may close (the main window: if the application may), delete the object
    //   WM_PAINT            BeginPaint, Paint, EndPaint
    //   WM_QUERYENDSESSION  the answer to may-close, as for WM_CLOSE
    //   WM_DESTROY          the main window clears the application's reference and posts the quit
    //                       message with its handle value as the code; then default processing
    void HandleCreate(MessageRecord& message);
    void HandleActivate(MessageRecord& message);
    void HandleClose(MessageRecord& message);
    void HandlePaint(MessageRecord& message);
    void HandleQueryEndSession(MessageRecord& message);
    void HandleDestroy(MessageRecord& message);

    // Binds the object and its window to each other (the window's user data),
    // and undoes it once the window is gone (WM_NCDESTROY).
    void Attach(HWND handle);
    void Detach();
    // Whether this object is the application's main window.
    bool IsMainWindow() const;

private:
    friend struct ResponseTableAccess;
    static const ResponseTable classResponses;

    bool RegisterClassOnce();
    // For the main window the application's answer, else this window's.
    bool CloseAllowed();
    // The application keeps no reference to an object that is going.
    void ForgetInApplication();

    bool creating_ = false;  // inside Create's CreateWindowEx
};

}  // namespace fw
