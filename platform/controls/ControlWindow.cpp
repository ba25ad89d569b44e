/*
 * Holds the behaviour common to the controls and the table that maps windows to their objects.
 * Dispatch looks up or makes the object and calls Receive, which offers the message to the class's
 * own handler, then to the input handlers, then to the shared cases, and at last to DefWindowProc.
 * Because a handler can send messages that come back into Dispatch or destroy its own window,
 * objects are freed only after the outermost call has finished.
 */
#include "platform/controls/ControlWindow.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ComboDropList.h"
#include "platform/controls/ControlPainter.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

struct Table {
    std::unordered_map<HWND, std::unique_ptr<ControlWindow>> live;
    std::vector<std::unique_ptr<ControlWindow>> retired;  // released when no handler runs
    // Counts nested Dispatch calls for all windows together, so one busy control delays the
    // release of every retired object.
    int running = 0;                                      // handlers on the stack
};

Table& TheTable()
{
    static Table table;
    return table;
}

void Retire(Table& table, HWND window)
{
    auto found = table.live.find(window);
    if (found == table.live.end()) return;
    // Only ownership moves; the object keeps its address, which matters when one of its handlers
    // is further down the stack.
    table.retired.push_back(std::move(found->second));
    table.live.erase(found);
}

ControlWindow* ObjectFor(Table& table, HWND window, UINT message, ControlWindow::Factory factory)
{
    // A handle of a platform run that has ended may come again: WM_CREATE
    // always starts with a fresh object.
    if (message == WM_CREATE) Retire(table, window);
    auto found = table.live.find(window);
    if (found != table.live.end()) return found->second.get();
    // The object is held through a unique_ptr, so the pointer returned here stays good even if
    // nested messages add windows and the map rehashes.
    return table.live.emplace(window, factory(window)).first->second.get();
}

void RegisterControl(const char* name, WNDPROC procedure)
{
    WNDCLASS existing {};
    if (GetClassInfo(nullptr, name, &existing)) return;
    WNDCLASS description {};
    description.lpfnWndProc = procedure;
    description.hCursor = LoadCursor(nullptr, IDC_ARROW);
    description.lpszClassName = name;
    RegisterClass(&description);
}

}  // namespace

POINT PointOfMouseMessage(LPARAM lParam)
{
    // The casts to short keep the sign, since a captured mouse can report points left of or above
    // the window: a low word of 0xFFFB gives -5, not 65531.
    return { static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
             static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))) };
}

// Whatever OnClassMessage accepts ends here with its result, so a control can override any of the
// cases below, input included. Input that HandleInput takes answers 0.
LRESULT ControlWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnClassMessage(message, wParam, lParam, result)) return result;
    if (HandleInput(message, wParam, lParam)) return 0;
    switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_PAINT: PaintNow(); return 0;
    case WM_ERASEBKGND: return 1;  // every control paints its whole look itself
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        // A nonzero lParam is the sender's request to redraw at once; otherwise the new font shows
        // at the next paint.
        if (lParam != 0) Repaint();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE: Repaint(); return 0;
    case WM_SETTEXT:
        // The default handling stores the text first, so that OnTextChanged already reads the new
        // text through Text().
        result = DefWindowProc(window_, message, wParam, lParam);
        OnTextChanged();
        return result;
    case WM_GETDLGCODE: return DialogCode();
    case WM_NCHITTEST:
        // An empty HitTest result leaves the decision to DefWindowProc.
        if (std::optional<LRESULT> code = HitTest()) return *code;
        break;
    case WM_SETFOCUS: OnFocus(true); return 0;
    case WM_KILLFOCUS: OnFocus(false); return 0;
    default: break;
    }
    return DefWindowProc(window_, message, wParam, lParam);
}

// Mouse and key input; a disabled control takes none of it.
bool ControlWindow::HandleInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A disabled control swallows mouse messages, which still return true, but lets key messages
    // through to DefWindowProc by returning false.
    const bool enabled = Enabled();
    switch (message) {
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so no click is lost when clicks follow each other
    // quickly.
    case WM_LBUTTONDBLCLK:
        if (enabled) OnMouseDown(PointOfMouseMessage(lParam));
        return true;
    case WM_MOUSEMOVE:
        if (enabled) OnMouseMove(PointOfMouseMessage(lParam));
        return true;
    case WM_LBUTTONUP:
        if (enabled) OnMouseUp(PointOfMouseMessage(lParam));
        return true;
    case WM_KEYDOWN:
    // When OnKeyDown declines a key, false sends it on to DefWindowProc, which carries out the
    // system's own key handling such as Alt combinations.
    case WM_SYSKEYDOWN: return enabled && OnKeyDown(static_cast<UINT>(wParam), message == WM_SYSKEYDOWN);
    case WM_KEYUP: return enabled && OnKeyUp(static_cast<UINT>(wParam));
    case WM_CHAR: return enabled && OnChar(static_cast<char>(wParam));
    default: return false;
    }
}

void ControlWindow::PaintNow()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(window_, &paint);
    if (dc != nullptr) {
        // The selection ends with this block, so the old font is back in the context before
        // EndPaint gives the context up.
        FontSelection selection(dc, font_);
        Paint(dc, ClientRect());
    }
    EndPaint(window_, &paint);
}

DWORD ControlWindow::Style() const
{
    return static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE));
}

bool ControlWindow::Enabled() const
{
    return IsWindowEnabled(window_) != FALSE;
}

bool ControlWindow::Focused() const
{
    return GetFocus() == window_;
}

RECT ControlWindow::ClientRect() const
{
    RECT client {};
    GetClientRect(window_, &client);
    return client;
}

std::string ControlWindow::Text() const
{
    int length = GetWindowTextLength(window_);
    if (length <= 0) return {};
    // One extra byte holds the NUL: a text of length 2 needs a buffer of 3, and GetWindowText is
    // told 3.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(window_, buffer.data(), length + 1);
    // Built from the count actually copied, which can be lower than the length asked for before; a
    // failed copy gives an empty string.
    return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void ControlWindow::Repaint() const
{
    // Only marks the whole client area as out of date; the drawing happens when WM_PAINT arrives.
    InvalidateRect(window_, nullptr, TRUE);
}

void ControlWindow::NotifyParent(WORD code) const
{
    HWND parent = GetParent(window_);
    if (parent == nullptr) return;
    // The parent handles the message before this returns and may destroy this window meanwhile, so
    // callers must not take the window for granted afterwards. The control's id is in the low word
    // and the code in the high word: id 5 with code 2 gives 0x00020005.
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), code), reinterpret_cast<LPARAM>(window_));
}

// Runs one message through the window's object. The count goes up before Receive and down after
// it, and the object is used only in between, so a nested call that destroys the window cannot
// free it too early.
LRESULT ControlWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Factory factory)
{
    Table& table = TheTable();
    // A window with no object gets none for its final message; the default procedure finishes it.
    if (message == WM_NCDESTROY && table.live.find(window) == table.live.end()) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    ControlWindow* control = ObjectFor(table, window, message, factory);
    ++table.running;
    LRESULT result = control->Receive(message, wParam, lParam);
    // The table entry goes only after the control has handled its last message, so a later window
    // with the same handle starts with a new object.
    if (message == WM_NCDESTROY) Retire(table, window);
    if (--table.running == 0 && !table.retired.empty()) {
        std::vector<std::unique_ptr<ControlWindow>> released;
        // Destructors run when the local vector goes out of scope, by which time the shared list
        // is already empty and can take new entries.
        released.swap(table.retired);
    }
    return result;
}

// The table keeps ownership of the object returned. Once a window's object is retired this gives
// nullptr, even while the object still waits to be freed.
ControlWindow* ControlWindow::Find(HWND window)
{
    Table& table = TheTable();
    auto found = table.live.find(window);
    return found != table.live.end() ? found->second.get() : nullptr;
}

void RegisterStandardControls()
{
    RegisterControl("STATIC", ControlProcedure<StaticControl>);
    RegisterControl("EDIT", ControlProcedure<EditControl>);
    RegisterControl("BUTTON", ControlProcedure<ButtonControl>);
    RegisterControl("COMBOBOX", ControlProcedure<ComboBoxControl>);
    // The popup list's class uses the procedure that ComboDropList supplies, not a
    // ControlProcedure instance named here.
    RegisterControl(ComboDropList::className, ComboDropList::ListProcedure);
}

}  // namespace platform
