/*
 * Turns one SDL event at a time into at most one platform input event, and gives an empty result
 * for an event the platform has no use for. TranslateSdlEvent chooses a translator by event type;
 * the keyboard path then looks keys up in two constant tables, while the pointer and window paths
 * ask the SdlPresenter which platform window an SDL window stands for. No state is kept here: what
 * has to be remembered between events, such as focus and window places, goes into the presenter.
 * Separately, RootPointerOf reads a pointer position out of a raw X event, and IsTranslationOf
 * checks that a later SDL event belongs to it before that position is used.
 */
#include "platform/sdl/SdlEventTranslation.h"

#include <SDL_syswm.h>

#include "platform/backend/KeyCodes.h"
#include "platform/win/WinTypes.h"

namespace platform {
namespace {

constexpr char backspace = 8;
constexpr char tab = 9;
constexpr char carriageReturn = '\r';
constexpr char escape = 27;

// A key by its place on the keyboard, with what it types on a US layout
// without and with Shift (0: nothing).
struct KeyRow {
    // The search key of the row; RowOf takes the first match, so a second row for the same
    // scancode would never be reached.
    SDL_Scancode scancode;
    unsigned virtualKey;
    // CharacterOf also reads this to recognise the keys that type a control character, whatever
    // the text input said.
    char plain;
    char shifted;
};

// Letters, top-row digits, F1 to F12 and the keypad's digits and period are absent because
// VirtualKeyOf works them out by other means. Several places may share one virtual key: both Enter
// keys give VK_RETURN and both Shift keys give VK_SHIFT, so the side is lost.
constexpr KeyRow keyRows[] = {
    { SDL_SCANCODE_RETURN, VK_RETURN, carriageReturn, carriageReturn },
    { SDL_SCANCODE_KP_ENTER, VK_RETURN, carriageReturn, carriageReturn },
    { SDL_SCANCODE_ESCAPE, VK_ESCAPE, escape, escape },
    { SDL_SCANCODE_BACKSPACE, VK_BACK, backspace, backspace },
    { SDL_SCANCODE_TAB, VK_TAB, tab, tab },
    { SDL_SCANCODE_SPACE, VK_SPACE, ' ', ' ' },
    { SDL_SCANCODE_MINUS, vkMinus, '-', '_' },
    { SDL_SCANCODE_EQUALS, vkEquals, '=', '+' },
    { SDL_SCANCODE_LEFTBRACKET, vkLeftBracket, '[', '{' },
    { SDL_SCANCODE_RIGHTBRACKET, vkRightBracket, ']', '}' },
    { SDL_SCANCODE_BACKSLASH, vkBackslash, '\\', '|' },
    { SDL_SCANCODE_NONUSBACKSLASH, vkBackslash, '\\', '|' },
    { SDL_SCANCODE_SEMICOLON, vkSemicolon, ';', ':' },
    { SDL_SCANCODE_APOSTROPHE, vkQuote, '\'', '"' },
    { SDL_SCANCODE_GRAVE, vkBackquote, '`', '~' },
    { SDL_SCANCODE_COMMA, vkComma, ',', '<' },
    { SDL_SCANCODE_PERIOD, vkPeriod, '.', '>' },
    { SDL_SCANCODE_SLASH, vkSlash, '/', '?' },
    { SDL_SCANCODE_KP_DIVIDE, vkDivide, '/', '/' },
    { SDL_SCANCODE_KP_MULTIPLY, vkMultiply, '*', '*' },
    { SDL_SCANCODE_KP_MINUS, vkSubtract, '-', '-' },
    { SDL_SCANCODE_KP_PLUS, vkAdd, '+', '+' },
    { SDL_SCANCODE_DELETE, VK_DELETE, 0, 0 },
    { SDL_SCANCODE_INSERT, vkInsert, 0, 0 },
    { SDL_SCANCODE_HOME, VK_HOME, 0, 0 },
    { SDL_SCANCODE_END, VK_END, 0, 0 },
    { SDL_SCANCODE_PAGEUP, VK_PRIOR, 0, 0 },
    { SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0, 0 },
    { SDL_SCANCODE_LEFT, VK_LEFT, 0, 0 },
    { SDL_SCANCODE_RIGHT, VK_RIGHT, 0, 0 },
    { SDL_SCANCODE_UP, VK_UP, 0, 0 },
    { SDL_SCANCODE_DOWN, VK_DOWN, 0, 0 },
    { SDL_SCANCODE_LSHIFT, VK_SHIFT, 0, 0 },
    { SDL_SCANCODE_RSHIFT, VK_SHIFT, 0, 0 },
    { SDL_SCANCODE_LCTRL, VK_CONTROL, 0, 0 },
    { SDL_SCANCODE_RCTRL, VK_CONTROL, 0, 0 },
    { SDL_SCANCODE_LALT, VK_MENU, 0, 0 },
    { SDL_SCANCODE_RALT, VK_MENU, 0, 0 },
    { SDL_SCANCODE_LGUI, vkLeftWindows, 0, 0 },
    { SDL_SCANCODE_RGUI, vkRightWindows, 0, 0 },
    { SDL_SCANCODE_APPLICATION, vkApplications, 0, 0 },
    { SDL_SCANCODE_CAPSLOCK, vkCapsLock, 0, 0 },
    { SDL_SCANCODE_NUMLOCKCLEAR, vkNumLock, 0, 0 },
    { SDL_SCANCODE_SCROLLLOCK, vkScrollLock, 0, 0 },
    { SDL_SCANCODE_PAUSE, vkPause, 0, 0 },
    { SDL_SCANCODE_PRINTSCREEN, vkPrintScreen, 0, 0 },
};

// A keypad key types a digit with Num Lock on and moves without it.
struct KeypadRow {
    SDL_Scancode scancode;
    unsigned withNumLock;
    char character;
    // Also the virtual key of a press that types nothing: GuessedCharacter gives 0 for the keypad
    // digits when Num Lock is off.
    unsigned withoutNumLock;
};

// These keys stand apart from keyRows because Num Lock, not Shift, picks between their two
// meanings. The digit codes count on vkNumpad0 being followed by the other nine in order.
constexpr KeypadRow keypadRows[] = {
    { SDL_SCANCODE_KP_0, vkNumpad0 + 0, '0', vkInsert },   { SDL_SCANCODE_KP_1, vkNumpad0 + 1, '1', VK_END },
    { SDL_SCANCODE_KP_2, vkNumpad0 + 2, '2', VK_DOWN },    { SDL_SCANCODE_KP_3, vkNumpad0 + 3, '3', VK_NEXT },
    { SDL_SCANCODE_KP_4, vkNumpad0 + 4, '4', VK_LEFT },    { SDL_SCANCODE_KP_5, vkNumpad0 + 5, '5', vkClear },
    { SDL_SCANCODE_KP_6, vkNumpad0 + 6, '6', VK_RIGHT },   { SDL_SCANCODE_KP_7, vkNumpad0 + 7, '7', VK_HOME },
    { SDL_SCANCODE_KP_8, vkNumpad0 + 8, '8', VK_UP },      { SDL_SCANCODE_KP_9, vkNumpad0 + 9, '9', VK_PRIOR },
    { SDL_SCANCODE_KP_PERIOD, vkDecimal, '.', VK_DELETE },
};

// Indexed by DigitIndex, so the order must follow the scancodes: index 0 is '!' over 1, and index
// 9 is ')' over 0.
constexpr char shiftedDigits[] = "!@#$%^&*()";  // over 1 to 9, then 0

const KeyRow* RowOf(SDL_Scancode scancode)
{
    for (const KeyRow& row : keyRows) {
        if (row.scancode == scancode) return &row;
    }
    return nullptr;
}

const KeypadRow* KeypadRowOf(SDL_Scancode scancode)
{
    for (const KeypadRow& row : keypadRows) {
        if (row.scancode == scancode) return &row;
    }
    return nullptr;
}

bool IsLetterKey(SDL_Keycode sym)
{
    // SDL's key codes for letters are their lowercase ASCII codes, so the range test is enough and
    // sym can be used as a character directly.
    return sym >= SDLK_a && sym <= SDLK_z;
}
bool IsLetterPlace(SDL_Scancode scancode)
{
    return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}
bool IsDigitPlace(SDL_Scancode scancode)
{
    // SDL numbers the digit row 1 to 9 and then 0, so SDL_SCANCODE_0 is the upper end of the
    // range.
    return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0;
}

// 0 to 9 for the digit keys 1 to 9 and 0 of the top row.
int DigitIndex(SDL_Scancode scancode)
{
    return scancode - SDL_SCANCODE_1;
}
char DigitOf(SDL_Scancode scancode)
{
    // Zero needs its own case: its index is 9, and '1' + 9 would be ':'.
    return scancode == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + DigitIndex(scancode));
}

bool NumLockOn(const SDL_Keysym& key)
{
    return (key.mod & KMOD_NUM) != 0;
}

bool IsControlCharacter(char c)
{
    return c == carriageReturn || c == escape || c == backspace || c == tab;
}

// What the key types on a US layout, for when text input reported nothing.
char GuessedCharacter(const SDL_Keysym& key)
{
    bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (IsLetterKey(key.sym) || IsLetterPlace(key.scancode)) {
        // The layout's letter comes first; the place on the keyboard serves only when the key's
        // sym is no Latin letter, as on a Cyrillic layout.
        char lower = IsLetterKey(key.sym) ? static_cast<char>(key.sym)
                                          : static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
        // Shift and Caps Lock cancel each other out: either one alone gives a capital, both
        // together give lowercase. Caps Lock counts for letters only, not for the digits and signs
        // below.
        bool upper = shift != ((key.mod & KMOD_CAPS) != 0);
        return upper ? static_cast<char>(lower - 'a' + 'A') : lower;
    }
    if (IsDigitPlace(key.scancode)) return shift ? shiftedDigits[DigitIndex(key.scancode)] : DigitOf(key.scancode);
    if (const KeypadRow* row = KeypadRowOf(key.scancode)) return NumLockOn(key) ? row->character : 0;
    if (const KeyRow* row = RowOf(key.scancode)) return shift ? row->shifted : row->plain;
    return 0;
}

InputEvent WindowEvent(InputEvent::Kind kind, std::uint32_t windowId)
{
    InputEvent event;
    event.kind = kind;
    event.windowId = windowId;
    return event;
}

// Screen coordinates from an SDL window's own, unless the display said where;
// nullopt over a window not ours.
std::optional<Point> ScreenPoint(Uint32 sdlWindowId, int x, int y, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<MirroredWindow> window = windows.WindowOf(sdlWindowId);
    // Checked before pointerAt, so that a position known from the display still produces nothing
    // when the event's window is not one of ours.
    if (!window) return std::nullopt;
    if (pointerAt) return pointerAt;
    // The event counts SDL pixels inside the window, while the origin is in platform pixels, so
    // only x and y are divided. With an origin of 100, x = 37 and scale 2, the result is 100 + 18
    // = 118.
    return Point { window->origin.x + x / window->scale, window->origin.y + y / window->scale };
}

std::optional<InputEvent> Motion(const SDL_MouseMotionEvent& motion, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<Point> at = ScreenPoint(motion.windowID, motion.x, motion.y, windows, pointerAt);
    if (!at) return std::nullopt;
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.position = *at;
    return event;
}

std::optional<MouseButton> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

std::optional<InputEvent> Button(const SDL_MouseButtonEvent& press, const SdlPresenter& windows,
                                 std::optional<Point> pointerAt)
{
    std::optional<MouseButton> button = ButtonOf(press.button);
    std::optional<Point> at = ScreenPoint(press.windowID, press.x, press.y, windows, pointerAt);
    // Buttons other than left, right and middle are dropped here, both press and release.
    if (!button || !at) return std::nullopt;
    InputEvent event;
    event.kind = press.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.position = *at;
    event.button = *button;
    return event;
}

std::optional<InputEvent> Key(const SDL_KeyboardEvent& key, const char* typedText)
{
    std::optional<unsigned> virtualKey = VirtualKeyOf(key.keysym);
    if (!virtualKey) return std::nullopt;
    InputEvent event;
    bool down = key.type == SDL_KEYDOWN;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.virtualKey = *virtualKey;
    event.modifiers = ModifiersOf(key.keysym.mod);
    // A release never carries a character, so one keystroke types once.
    event.character = down ? CharacterOf(key.keysym, typedText) : 0;
    return event;
}

std::optional<InputEvent> Window(const SDL_WindowEvent& change, SdlPresenter& windows)
{
    // Events name windows by SDL's id; the platform's id, which the results below carry, comes
    // from this lookup.
    std::optional<MirroredWindow> window = windows.WindowOf(change.windowID);
    if (!window) return std::nullopt;
    switch (change.event) {
    case SDL_WINDOWEVENT_EXPOSED: windows.Refresh(change.windowID); return std::nullopt;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The presenter decides whether the focus change is news to the platform; when it says no,
        // the event ends here.
        if (!windows.NoteFocus(change.windowID)) return std::nullopt;
        return WindowEvent(InputEvent::Kind::ActivateWindow, window->id);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!windows.NoteFocusLost(change.windowID)) return std::nullopt;
        return WindowEvent(InputEvent::Kind::Deactivate, 0);
    case SDL_WINDOWEVENT_MOVED:
        // The presenter gets SDL's coordinates and answers with the position to report, or with
        // nothing when the move is not to be passed on.
        if (std::optional<Point> placed = windows.NoteMoved(change.windowID, { change.data1, change.data2 })) {
            InputEvent event = WindowEvent(InputEvent::Kind::WindowPlaced, window->id);
            event.position = *placed;
            return event;
        }
        return std::nullopt;
    // Only a request: the window is not taken down here, so the program can still answer it.
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent(InputEvent::Kind::CloseWindow, window->id);
    default: return std::nullopt;
    }
}

// The end of the session (SIGINT, SIGTERM) closes the top window as the
// user's Close would; with no window left, the program is stopped.
InputEvent Quit(const SdlPresenter& windows)
{
    // One call closes one window at most. Closing several takes a further call for each, after the
    // one before has gone.
    if (std::optional<std::uint32_t> top = windows.TopmostWindow()) {
        return WindowEvent(InputEvent::Kind::CloseWindow, *top);
    }
    InputEvent terminate;
    terminate.kind = InputEvent::Kind::Terminate;
    return terminate;
}

}  // namespace

// typedText matters to key events only and pointerAt to pointer events only. The presenter is
// changed on the window-event path alone; the others just read it.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const char* typedText, SdlPresenter& windows,
                                            std::optional<Point> pointerAt)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: return Motion(event.motion, windows, pointerAt);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Button(event.button, windows, pointerAt);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Key(event.key, typedText);
    case SDL_WINDOWEVENT: return Window(event.window, windows);
    case SDL_QUIT: return Quit(windows);
    default: return std::nullopt;
    }
}

std::optional<unsigned> VirtualKeyOf(const SDL_Keysym& key)
{
    // The order of the tests is the rule: the layout's letter is tried before the place. On a
    // French layout the key at the US Q place has sym 'a' and so gives 'A'.
    if (IsLetterKey(key.sym)) return static_cast<unsigned>(key.sym - SDLK_a + 'A');
    if (IsLetterPlace(key.scancode)) return static_cast<unsigned>(key.scancode - SDL_SCANCODE_A + 'A');
    if (IsDigitPlace(key.scancode)) return static_cast<unsigned>(DigitOf(key.scancode));
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
        // F1 to F12 are consecutive both as scancodes and as virtual keys, so the offset carries
        // over: F5 is VK_F1 + 4.
        return VK_F1 + static_cast<unsigned>(key.scancode - SDL_SCANCODE_F1);
    }
    if (const KeypadRow* row = KeypadRowOf(key.scancode))
        return NumLockOn(key) ? row->withNumLock : row->withoutNumLock;
    if (const KeyRow* row = RowOf(key.scancode)) return row->virtualKey;
    return std::nullopt;
}

KeyModifiers ModifiersOf(Uint16 sdlModifiers)
{
    KeyModifiers modifiers;
    modifiers.shift = (sdlModifiers & KMOD_SHIFT) != 0;
    modifiers.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
    modifiers.alt = (sdlModifiers & KMOD_ALT) != 0;
    return modifiers;
}

char CharacterOf(const SDL_Keysym& key, const char* text)
{
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return 0;
    // Comes before the text, so that Return, Tab, Backspace and Escape give the same character
    // whether or not text input reported something.
    if (const KeyRow* row = RowOf(key.scancode); row != nullptr && IsControlCharacter(row->plain)) return row->plain;
    // Text that is present settles the matter: if it is not a single Latin-1 character the result
    // is 0, and the US guess is not tried.
    if (text != nullptr) return LatinCharacterOf(text);
    return GuessedCharacter(key);
}

char LatinCharacterOf(const char* utf8)
{
    if (utf8 == nullptr) return 0;
    auto first = static_cast<unsigned char>(utf8[0]);
    // Printable ASCII counts only when the string ends right after it; "ab" gives 0. An empty
    // string fails this test and the next, and gives 0 too.
    if (first >= 0x20 && first < 0x7F) return utf8[1] == '\0' ? static_cast<char>(first) : 0;
    // Latin-1 beyond ASCII takes two bytes: 110000xx 10xxxxxx.
    if (first != 0xC2 && first != 0xC3) return 0;
    auto second = static_cast<unsigned char>(utf8[1]);
    // A string that ends after the first byte has 0 here, which is no continuation byte, so the
    // test stops before utf8[2] is read.
    if ((second & 0xC0) != 0x80 || utf8[2] != '\0') return 0;
    // Two bits from the first byte and six from the second. For C3 A9 that is 0xC0 | 0x29 = 0xE9,
    // an e with an acute accent.
    unsigned code = ((first & 0x03u) << 6) | (second & 0x3Fu);
    if (code < 0xA0) return 0;  // the second block of control characters
    return static_cast<char>(code);
}

void ReportWindowSystemEvents()
{
    // SDL keeps this event type switched off by default, and RootPointerOf would then never be
    // given an X event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<RootPointer> RootPointerOf(const SDL_Event& windowSystemEvent)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    // The type is tested first because msg means something only in a window-system event, and the
    // subsystem before msg.x11 is read, since the message is a union over the window systems.
    if (windowSystemEvent.type != SDL_SYSWMEVENT || message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& x = message->msg.x11.event;
    switch (x.type) {
    case MotionNotify: return RootPointer { SDL_MOUSEMOTION, 0, { x.xmotion.x_root, x.xmotion.y_root } };
    case EnterNotify:  // SDL reports where the pointer came in or went out as a move
    case LeaveNotify: return RootPointer { SDL_MOUSEMOTION, 0, { x.xcrossing.x_root, x.xcrossing.y_root } };
    case ButtonPress:
        return RootPointer { SDL_MOUSEBUTTONDOWN,
                             static_cast<Uint8>(x.xbutton.button),
                             { x.xbutton.x_root, x.xbutton.y_root } };
    case ButtonRelease:
        return RootPointer { SDL_MOUSEBUTTONUP,
                             static_cast<Uint8>(x.xbutton.button),
                             { x.xbutton.x_root, x.xbutton.y_root } };
    default: return std::nullopt;
    }
}

// SDL numbers the X buttons as X does (1 left, 2 middle, 3 right).
bool IsTranslationOf(const SDL_Event& pointerEvent, const RootPointer& root)
{
    if (pointerEvent.type != root.sdlType) return false;
    // A motion has no button to compare, and its event has another layout in the union, so the
    // button is read for presses and releases only.
    return pointerEvent.type == SDL_MOUSEMOTION || pointerEvent.button.button == root.button;
}

}  // namespace platform
