#pragma once
// The display backend of a protected saver on Wayland: it locks the session
// through the compositor's session-lock protocol (ext-session-lock-v1) and
// shows the platform's screen on the lock's surface of the first output,
// black on the others. While the session is locked the compositor gives
// the keyboard and the pointer to the lock's surfaces alone and shows
// nothing else; a lock whose client dies stays, and a new client may lock
// again, which is what the guardian does (LockGuardian.h).
//
// The program ends it: with status 0 the runner calls Unlock. A compositor
// that ends the lock itself (`finished` after `locked`) stops the program
// with status 0; a lost connection stops it with status 1, the session still
// locked. SIGTERM and SIGINT stop it with status 0.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/wayland/LockSurface.h"
#include "platform/wayland/SessionEndSignals.h"
#include "platform/wayland/WaylandRegistry.h"
#include "platform/wayland/WaylandSeat.h"

struct ext_session_lock_v1;

namespace platform {

struct WaylandLockOptions {
    std::string programName;         // in front of the messages on standard error
    int scale = 1;                   // output pixels across a platform pixel (the saver's -pixel-size)
    std::function<void()> onLocked;  // called once the compositor has locked the session
};

class WaylandLockBackend final : public DisplayBackend {
public:
    // Connects to the compositor that WAYLAND_DISPLAY names, asks it to lock
    // the session and waits until it has and has told the first output's
    // size. nullptr, with the reason in `error`, when it cannot (no
    // compositor, no session-lock protocol, the compositor refused).
    static std::unique_ptr<WaylandLockBackend> Open(const WaylandLockOptions& options, std::string& error);
    // Disconnects; a session it locked and did not unlock stays locked.
    ~WaylandLockBackend() override;
    WaylandLockBackend(const WaylandLockBackend&) = delete;
    WaylandLockBackend& operator=(const WaylandLockBackend&) = delete;

    // Unlocks the session and waits until the compositor has read that.
    void Unlock();

    DisplayInfo Display() const override { return info_; }
    std::uint64_t NowMs() override;
    TimeOfDay LocalTime() override;
    void Present(const PresentFrame& frame) override;
    std::optional<InputEvent> PollEvent() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override { seat_->SetPointerVisible(visible); }
    void SetPointerImage(const CursorImage& image) override { seat_->SetPointerImage(image); }
    Point PointerPosition() override { return seat_->PointerPosition(); }

private:
    enum class LockState { Asked, Locked, Refused, EndedByCompositor, Unlocked };

    WaylandLockBackend(wl_display* display, const WaylandLockOptions& options);
    std::string Lock();
    bool WaitForLock();
    void AddSurface(WaylandOutput& output);
    void RemoveSurface(WaylandOutput& output);
    LockSurface* Primary() const;
    void FollowPrimary();
    Point ToScreen(wl_surface* surface, int x, int y) const;
    // Reads what the compositor sent, waiting up to `timeoutMs` (-1: no limit).
    void ReadEvents(int timeoutMs);
    std::optional<InputEvent> Stop();

    static void Locked(void* data, ext_session_lock_v1* lock);
    static void Finished(void* data, ext_session_lock_v1* lock);

    SessionEndSignals signals_;
    wl_display* display_;
    WaylandLockOptions options_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<WaylandRegistry> registry_;
    ext_session_lock_v1* lock_ = nullptr;
    LockState state_ = LockState::Asked;
    std::vector<std::unique_ptr<LockSurface>> surfaces_;  // one per output, in the registry's order
    std::deque<InputEvent> events_;
    std::unique_ptr<WaylandSeat> seat_;
    DisplayInfo info_;
    bool lost_ = false;            // the connection failed
    std::optional<int> stopCode_;  // the program is to stop with that status
};

}  // namespace platform
