#pragma once
// The seat's keyboard and pointer on the lock's surfaces, as the platform's
// input events: keys through XkbKeyboard, the pointer's moves and its left,
// right and middle buttons in screen coordinates. The pointer over the
// lock's surfaces is hidden or shows the platform's image, as it asks.

#include <wayland-client.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/backend/DisplayBackend.h"
#include "platform/backend/InputEvent.h"
#include "platform/wayland/KeyRepeat.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/XkbKeyboard.h"

namespace platform {

class WaylandSeat {
public:
    // Where a position on one of the lock's surfaces lies on the platform's screen.
    using ToScreen = std::function<Point(wl_surface* surface, int x, int y)>;
    // The backend's clock, in milliseconds.
    using Clock = std::function<std::uint64_t()>;

    // Takes the seat (nullptr: none); events are appended to `events`. The
    // pointer's image is shown at the pixel size `scale`.
    WaylandSeat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, std::deque<InputEvent>& events,
                ToScreen toScreen, Clock clock, int scale);
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    void SetPointerVisible(bool visible);
    void SetPointerImage(const CursorImage& image);
    Point PointerPosition() const { return position_; }

    // When the held key repeats next (nullopt: no key repeats), and the
    // repeat itself, as a key press, once it is due.
    std::optional<std::uint64_t> NextRepeatMs() const { return repeat_.NextMs(); }
    void Repeat();

    // The listeners' callbacks.
    void Capabilities(std::uint32_t capabilities);
    void Keymap(std::uint32_t format, int fd, std::uint32_t size);
    void Key(std::uint32_t code, std::uint32_t state);
    void RepeatInfo(std::int32_t rate, std::int32_t delayMs) { repeat_.SetTiming(rate, delayMs); }
    void KeyboardLeft() { repeat_.Stop(); }
    void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    void PointerEnter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void PointerMotion(wl_fixed_t x, wl_fixed_t y);
    void Button(std::uint32_t button, std::uint32_t state);

private:
    void MoveTo(wl_fixed_t x, wl_fixed_t y);
    void ApplyPointer();

    wl_seat* seat_;
    wl_shm* shm_;
    std::deque<InputEvent>& events_;
    ToScreen toScreen_;
    Clock clock_;
    int scale_;
    wl_keyboard* keyboard_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    XkbKeyboard xkb_;
    KeyRepeat repeat_;
    wl_surface* pointerOver_ = nullptr;  // the lock's surface the pointer is on
    std::uint32_t enterSerial_ = 0;
    Point position_;
    bool moved_ = false;  // position_ was reported
    bool pointerVisible_ = true;
    wl_surface* cursorSurface_;
    std::unique_ptr<ShmBuffer> cursorImage_;
    Point cursorHot_;
};

}  // namespace platform
