/*
 * Turns Wayland seat events into the platform's input events. Plain listener functions get the
 * WaylandSeat back from their data pointer and forward to it; Capabilities makes the keyboard and
 * pointer objects whose listeners feed the rest. Keys go to the key repeat and the XKB state under
 * the same Linux code; moves and buttons rely on position_ and pointerOver_, the surface of the
 * last enter. Results are appended to the caller's deque, which must outlive the seat. Cursor
 * changes meet in ApplyPointer, which needs an enter's serial before it can show or hide anything.
 */
#include "platform/wayland/WaylandSeat.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace platform {
namespace {

WaylandSeat& SeatOf(void* data)
{
    // data is the `this` passed to the add_listener calls, so the seat must stay at one address
    // while its proxies live.
    return *static_cast<WaylandSeat*>(data);
}

void SeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities)
{
    SeatOf(data).Capabilities(capabilities);
}
// Ignored events still get an empty function: libwayland aborts when an event arrives for a null
// listener entry.
void SeatName(void*, wl_seat*, const char*) {}

constexpr wl_seat_listener seatListener = { .capabilities = SeatCapabilities, .name = SeatName };

void KeyboardKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    SeatOf(data).Keymap(format, fd, size);
}
void KeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*)
{
    SeatOf(data).KeyboardLeft();
}
void KeyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state)
{
    SeatOf(data).Key(key, state);
}
void KeyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                       std::uint32_t locked, std::uint32_t group)
{
    SeatOf(data).Modifiers(depressed, latched, locked, group);
}
void KeyboardRepeat(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay)
{
    SeatOf(data).RepeatInfo(rate, delay);
}

constexpr wl_keyboard_listener keyboardListener = {
    .keymap = KeyboardKeymap,
    .enter = KeyboardEnter,
    .leave = KeyboardLeave,
    .key = KeyboardKey,
    .modifiers = KeyboardModifiers,
    .repeat_info = KeyboardRepeat,
};

void PointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    SeatOf(data).PointerEnter(serial, surface, x, y);
}
void PointerLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void PointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    SeatOf(data).PointerMotion(x, y);
}
void PointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state)
{
    SeatOf(data).Button(button, state);
}
void PointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
// Serves both axis_discrete and axis_value120, whose signatures are the same.
void PointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

constexpr wl_pointer_listener pointerListener = {
    .enter = PointerEnter,
    .leave = PointerLeave,
    .motion = PointerMotion,
    .button = PointerButton,
    .axis = PointerAxis,
    .frame = PointerFrame,
    .axis_source = PointerAxisSource,
    .axis_stop = PointerAxisStop,
    .axis_discrete = PointerAxisDiscrete,
    .axis_value120 = PointerAxisDiscrete,
};

// Scales the colour channels by alpha; adding 127 before dividing by 255 rounds to the nearest.
// 0x80FF6400 gives 0x80803200: 255 becomes 128, 100 becomes 50 and 0 stays 0.
std::uint32_t Premultiplied(std::uint32_t argb)
{
    std::uint32_t alpha = argb >> 24;
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t channel = (argb >> shift) & 0xFF;
        result |= ((channel * alpha + 127) / 255) << shift;
    }
    return result;
}

std::optional<MouseButton> ButtonOf(std::uint32_t button)
{
    switch (button) {
    case BTN_LEFT: return MouseButton::Left;
    case BTN_RIGHT: return MouseButton::Right;
    case BTN_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

WaylandSeat::WaylandSeat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, std::deque<InputEvent>& events,
                         ToScreen toScreen, Clock clock, int scale)
    : seat_(seat), shm_(shm), events_(events), toScreen_(std::move(toScreen)), clock_(std::move(clock)),
      scale_(std::max(scale, 1)), cursorSurface_(wl_compositor_create_surface(compositor))
{
    if (seat_ != nullptr) wl_seat_add_listener(seat_, &seatListener, this);
}

WaylandSeat::~WaylandSeat()
{
    if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
    if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    // Reset by hand: left to the member's own destructor, the image would go only after the
    // surface.
    cursorImage_.reset();
    wl_surface_destroy(cursorSurface_);
}

// The event carries the full set and can come again, so the null checks create an object once and
// destroy it when its bit disappears.
void WaylandSeat::Capabilities(std::uint32_t capabilities)
{
    bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && keyboard_ == nullptr) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &keyboardListener, this);
    } else if (!keyboard && keyboard_ != nullptr) {
        wl_keyboard_destroy(keyboard_);
        keyboard_ = nullptr;
    }
    if (pointer && pointer_ == nullptr) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &pointerListener, this);
    } else if (!pointer && pointer_ != nullptr) {
        wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        // With no surface recorded, moves and buttons are dropped until a new pointer object gets
        // its enter.
        pointerOver_ = nullptr;
    }
}

// Owns the descriptor and closes it on every path, whatever the format. A zero size is skipped
// because mmap refuses it, and a text that xkb_ cannot read leaves the former keymap in use.
void WaylandSeat::Keymap(std::uint32_t format, int fd, std::uint32_t size)
{
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            // The text ends with a NUL within `size`; copied, in case it does not.
            std::string keymap(static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size));
            munmap(text, size);
            xkb_.SetKeymap(keymap.c_str());
        }
    }
    close(fd);
}

void WaylandSeat::Key(std::uint32_t code, std::uint32_t state)
{
    bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    if (pressed) {
        // The repeat is told of the key even where xkb_.Key below gives no event for it.
        repeat_.Press(code, xkb_.Repeats(code), clock_());
    } else {
        repeat_.Release(code);
    }
    if (std::optional<InputEvent> key = xkb_.Key(code, pressed)) events_.push_back(*key);
}

void WaylandSeat::Repeat()
{
    std::optional<std::uint32_t> code = repeat_.Take(clock_());
    if (!code) return;
    // Translated afresh, so a modifier changed while the key is held affects the repeated
    // character. No KeyUp is put between repeats.
    if (std::optional<InputEvent> key = xkb_.Key(*code, true)) events_.push_back(*key);
}

void WaylandSeat::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group)
{
    xkb_.SetModifiers(depressed, latched, locked, group);
}

void WaylandSeat::PointerEnter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    // Serial and surface are stored first: ApplyPointer answers with this serial, and MoveTo
    // converts the position relative to this surface.
    enterSerial_ = serial;
    pointerOver_ = surface;
    ApplyPointer();
    MoveTo(x, y);
}

void WaylandSeat::PointerMotion(wl_fixed_t x, wl_fixed_t y)
{
    if (pointerOver_ != nullptr) MoveTo(x, y);
}

void WaylandSeat::MoveTo(wl_fixed_t x, wl_fixed_t y)
{
    // Wayland's fixed-point numbers count 1/256 units and the fraction is dropped: 2688 is 10.5
    // and becomes 10.
    Point at = toScreen_(pointerOver_, wl_fixed_to_int(x), wl_fixed_to_int(y));
    // Motion within one pixel adds no event. moved_ lets the first position through even if it
    // equals the initial position_.
    if (moved_ && at == position_) return;
    moved_ = true;
    position_ = at;
    InputEvent move;
    move.kind = InputEvent::Kind::PointerMove;
    move.position = at;
    events_.push_back(move);
}

void WaylandSeat::Button(std::uint32_t button, std::uint32_t state)
{
    std::optional<MouseButton> which = ButtonOf(button);
    if (!which || pointerOver_ == nullptr) return;
    InputEvent press;
    press.kind = state == WL_POINTER_BUTTON_STATE_PRESSED ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    // Button events carry no position of their own, so the last one reported by MoveTo is used.
    press.position = position_;
    press.button = *which;
    events_.push_back(press);
}

void WaylandSeat::SetPointerVisible(bool visible)
{
    pointerVisible_ = visible;
    ApplyPointer();
}

// The image at the pixel size, each pixel scale x scale, with its colours
// premultiplied by alpha as ARGB8888 buffers are.
void WaylandSeat::SetPointerImage(const CursorImage& image)
{
    // The pixel count must match exactly, since the loops below index argb by width and height. An
    // image that fails this test leaves no cursor image, which hides the pointer.
    bool drawsSomething = image.width > 0 && image.height > 0 &&
                          image.argb.size() == static_cast<std::size_t>(image.width) * image.height;
    int width = image.width * scale_;
    int height = image.height * scale_;
    cursorImage_ = drawsSomething ? ShmBuffer::Create(shm_, width, height, WL_SHM_FORMAT_ARGB8888) : nullptr;
    if (cursorImage_) {
        for (int y = 0; y < height; ++y) {
            // Integer division repeats source pixels: at scale 2 with a width of 16, target row 5
            // reads source row 2, starting at index 32, and target column 7 reads column 3.
            const std::uint32_t* from = image.argb.data() + static_cast<std::size_t>(y / scale_) * image.width;
            std::uint32_t* to = cursorImage_->Row(y);
            for (int x = 0; x < width; ++x) to[x] = Premultiplied(from[x / scale_]);
        }
        // Attach and damage are pending state; the new picture takes effect with the commit.
        wl_surface_attach(cursorSurface_, cursorImage_->Buffer(), 0, 0);
        wl_surface_damage_buffer(cursorSurface_, 0, 0, width, height);
        wl_surface_commit(cursorSurface_);
    }
    // The hot spot grows with the image: (3, 4) at scale 2 becomes (6, 8).
    cursorHot_ = { image.hotX * scale_, image.hotY * scale_ };
    ApplyPointer();
}

// A cursor is set for the enter it answers; without an image the pointer is hidden too.
void WaylandSeat::ApplyPointer()
{
    // Without an enter there is no serial to answer; the stored visibility and image are applied
    // at the next one.
    if (pointer_ == nullptr || pointerOver_ == nullptr) return;
    if (pointerVisible_ && cursorImage_) {
        wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, cursorHot_.x, cursorHot_.y);
    } else {
        wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
    }
}

}  // namespace platform
