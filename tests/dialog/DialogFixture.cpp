/*
 * Builds the dialog templates the tests use, starts and stops the platform around each test, and
 * turns keys and clicks into queued input events. A test queues input with the Key and Click
 * helpers, then Pump takes the resulting messages and offers each to the dialog keyboard before
 * normal dispatch. RecordingProcedure and OwnerProcedure note what arrives, and Commands and
 * CountOwner read those notes back. Window procedures are plain functions without an object, so
 * the dialog records are static and currentFixture points at the running test; SetUp has to run
 * before windows are made.
 */
#include "tests/dialog/DialogFixture.h"

#include "platform/controls/ControlWindow.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/system/Platform.h"
#include "platform/window/WindowMetrics.h"

namespace dialogtest {
namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::ResourceName;

constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE;
// DS_SETFONT goes with the font that KeysTemplate fills in; PlainTemplate sets neither. WS_VISIBLE
// is left out, so a dialog made from this style has to be shown explicitly.
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// All controls share one column and size and differ only in y. KEYS steps y by 14 with a height of
// 12 (4, 18, 32 and so on), which leaves gaps of 2, so a click at a control's centre hits no
// neighbour.
DialogItemTemplate Item(int id, const char* className, int y, DWORD style, const char* text)
{
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.x = 8;
    item.y = y;
    item.cx = 60;
    item.cy = 12;
    item.style = style;
    item.text = text;
    return item;
}

DialogTemplate KeysTemplate()
{
    DialogTemplate keys;
    keys.name = ResourceName::FromText("KEYS");
    keys.x = 20;
    keys.y = 20;
    keys.cx = 160;
    keys.cy = 200;
    keys.style = dialogStyle;
    keys.caption = "Keys";
    keys.font = platform::DialogFont { 8, "Helv" };
    // The order here is the Tab order. A group runs from one WS_GROUP to the next, so Alpha to
    // Delta form one group because Check starts another; moving an item or its WS_GROUP changes
    // what the keyboard tests expect.
    keys.items = {
        Item(nameId, "STATIC", 4, childStyle | WS_GROUP, "&Name:"),
        Item(editId, "EDIT", 18, childStyle | WS_TABSTOP | WS_BORDER, ""),
        Item(alphaId, "BUTTON", 32, childStyle | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "&Alpha"),
        Item(betaId, "BUTTON", 46, childStyle | WS_TABSTOP | BS_AUTORADIOBUTTON, "&Beta"),
        Item(gammaId, "BUTTON", 60, childStyle | WS_DISABLED | BS_AUTORADIOBUTTON, "&Gamma"),
        Item(deltaId, "BUTTON", 74, childStyle | BS_AUTORADIOBUTTON, "&Delta"),
        Item(checkId, "BUTTON", 88, childStyle | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, "&Check"),
        Item(hiddenId, "BUTTON", 102, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, "&Hidden"),
        Item(IDOK, "BUTTON", 116, childStyle | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"),
        Item(IDCANCEL, "BUTTON", 130, childStyle | WS_TABSTOP | BS_PUSHBUTTON, "Cancel"),
        Item(runId, "BUTTON", 144, childStyle | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, "&Run"),
    };
    return keys;
}

DialogTemplate PlainTemplate()
{
    DialogTemplate plain;
    plain.name = ResourceName::FromText("PLAIN");
    plain.x = 10;
    plain.y = 10;
    plain.cx = 120;
    plain.cy = 60;
    plain.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    plain.caption = "Plain";
    plain.items = {
        Item(IDOK, "BUTTON", 10, childStyle | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"),
        Item(IDCANCEL, "BUTTON", 30, childStyle | WS_TABSTOP | BS_PUSHBUTTON, "Cancel"),
    };
    return plain;
}

DialogTemplate BrokenTemplate()
{
    // Starts from the working PLAIN template, so the added item's class is the only thing that can
    // make creation fail.
    DialogTemplate broken = PlainTemplate();
    broken.name = ResourceName::FromText("BROKEN");
    broken.items.push_back(Item(5, "NOSUCHCLASS", 40, childStyle, "x"));
    return broken;
}

// Set from SetUp until the end of TearDown; OwnerProcedure records nothing while it is null.
DialogFixture* currentFixture = nullptr;

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (currentFixture != nullptr) currentFixture->ownerMessages.push_back(message);
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void DialogFixture::SetUp()
{
    currentFixture = this;
    // This flag and the records are static and outlive a test, so both are reset here; the
    // keyboard tests, for one, leave the flag false.
    endOnButtons = true;
    Records().clear();
    backend.endMs = 0;
    platform::StartPlatform(backend);
    resources = TestResources();
    // Hands over the address of the member, so TearDown withdraws it before the fixture is
    // destroyed.
    platform::InstallResources(&resources);
    platform::RegisterStandardControls();
}

void DialogFixture::TearDown()
{
    platform::InstallResources(nullptr);
    platform::StopPlatform();
    // Cleared last, so an owner window that gets messages while the platform stops still finds a
    // live fixture.
    currentFixture = nullptr;
}

platform::ResourceSet DialogFixture::TestResources()
{
    platform::ResourceSet set;
    set.AddDialog(KeysTemplate());
    set.AddDialog(PlainTemplate());
    set.AddDialog(BrokenTemplate());
    return set;
}

INT_PTR DialogFixture::RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before it is handled, so the command that ends a dialog is in the list too.
    Records().push_back({ message, wParam, lParam });
    if (message == WM_COMMAND && endOnButtons && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

std::vector<DialogRecord>& DialogFixture::Records()
{
    // One list serves every dialog of the test. A reference to an element, such as
    // Records().back(), may dangle once another message is recorded.
    static std::vector<DialogRecord> records;
    return records;
}

std::vector<int> DialogFixture::Commands()
{
    std::vector<int> ids;
    for (const DialogRecord& record : Records()) {
        if (record.message == WM_COMMAND) ids.push_back(LOWORD(record.wParam));
    }
    return ids;
}

HWND DialogFixture::MakeOwner()
{
    WNDCLASS owner {};
    owner.lpfnWndProc = &OwnerProcedure;
    owner.hbrBackground = GetStockObject(WHITE_BRUSH);
    owner.lpszClassName = "TestOwner";
    WNDCLASS existing {};
    // Registering a name twice fails, so a second owner reuses the class already there.
    if (!GetClassInfo(nullptr, owner.lpszClassName, &existing)) RegisterClass(&owner);
    HWND window = CreateWindowEx(0, "TestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, GetProgramInstance(), nullptr);
    SetActiveWindow(window);
    return window;
}

int DialogFixture::CountOwner(UINT message) const
{
    int count = 0;
    for (UINT seen : ownerMessages) count += seen == message ? 1 : 0;
    return count;
}

HWND DialogFixture::ShowKeysDialog()
{
    HWND dialog = CreateDialogParam(GetProgramInstance(), "KEYS", nullptr, &RecordingProcedure, 0);
    // The template has no WS_VISIBLE, so the dialog stays unseen until this call. A failed
    // creation comes back as null for the caller to check.
    if (dialog != nullptr) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

void DialogFixture::Pump(HWND dialog)
{
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        // A true result means the message has already been processed; dispatching it as well would
        // deliver it twice.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// Queues the events only; nothing reacts until messages are pumped. With shift the order is Shift
// down, key down, key up, Shift up, and only the key's down event carries the character.
void DialogFixture::Key(unsigned virtualKey, char character, platform::KeyModifiers modifiers)
{
    platform::InputEvent down;
    down.kind = platform::InputEvent::Kind::KeyDown;
    down.virtualKey = virtualKey;
    down.character = character;
    down.modifiers = modifiers;
    platform::InputEvent up = down;
    up.kind = platform::InputEvent::Kind::KeyUp;
    up.character = 0;
    if (modifiers.shift) {
        platform::InputEvent shift = down;
        shift.virtualKey = VK_SHIFT;
        shift.character = 0;
        backend.Queue(shift);
    }
    backend.Queue(down);
    backend.Queue(up);
    if (modifiers.shift) {
        platform::InputEvent shiftUp = up;
        shiftUp.virtualKey = VK_SHIFT;
        backend.Queue(shiftUp);
    }
}

void DialogFixture::Tab(bool backwards)
{
    platform::KeyModifiers modifiers;
    modifiers.shift = backwards;
    Key(VK_TAB, '\t', modifiers);
}

void DialogFixture::Alt(char letter)
{
    platform::KeyModifiers modifiers;
    modifiers.alt = true;
    // The letter is used directly as a virtual key code, so it must be upper case: 'N' is 0x4E,
    // the N key, while 'n' is 0x6E, which is VK_DECIMAL.
    Key(static_cast<unsigned>(letter), 0, modifiers);
}

void DialogFixture::ClickAt(int x, int y)
{
    platform::InputEvent event;
    event.position = { x, y };
    // The pointer is moved first, so it is already in place when the button goes down. The
    // position is in screen coordinates, as ClickOn passes them.
    event.kind = platform::InputEvent::Kind::PointerMove;
    backend.Queue(event);
    event.kind = platform::InputEvent::Kind::ButtonDown;
    backend.Queue(event);
    event.kind = platform::InputEvent::Kind::ButtonUp;
    backend.Queue(event);
}

void DialogFixture::ClickOn(HWND window)
{
    RECT r {};
    GetWindowRect(window, &r);
    ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void DialogFixture::ClickCloseBox(HWND window)
{
    RECT r {};
    GetWindowRect(window, &r);
    DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE));
    // The box is relative to the window's corner, so the corner is added below: with the window at
    // x 100 and a box from 370 to 390, the click lands at 100 + 380 = 480.
    platform::Rect box = platform::FrameMetrics::For(style, exStyle, false).CloseBox(r.right - r.left);
    ClickAt(r.left + (box.left + box.right) / 2, r.top + (box.top + box.bottom) / 2);
}

std::string DialogFixture::TextOf(HWND window)
{
    // Holds 255 characters and the terminator; longer text is cut.
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

}  // namespace dialogtest
