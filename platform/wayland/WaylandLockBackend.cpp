#include "platform/wayland/WaylandLockBackend.h"

#include <poll.h>

#include <algorithm>
#include <climits>

#include "ext-session-lock-v1-client.h"
#include "platform/wayland/ErrorLine.h"

namespace platform {
namespace {

// The compositor answers a lock at once; this only catches one that hangs.
constexpr std::chrono::seconds lockAnswerLimit { 10 };

int TimeoutUntil(std::uint64_t deadline, std::uint64_t now)
{
    return static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
}

}  // namespace

std::unique_ptr<WaylandLockBackend> WaylandLockBackend::Open(const WaylandLockOptions& options, std::string& error)
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        error = "cannot connect to the Wayland compositor";
        return nullptr;
    }
    auto backend = std::unique_ptr<WaylandLockBackend>(new WaylandLockBackend(display, options));
    error = backend->Lock();
    if (!error.empty()) return nullptr;
    return backend;
}

WaylandLockBackend::WaylandLockBackend(wl_display* display, const WaylandLockOptions& options)
    : display_(display), options_(options)
{
}

WaylandLockBackend::~WaylandLockBackend()
{
    seat_.reset();
    surfaces_.clear();
    if (lock_ != nullptr) {
        // Destroying a lock that was granted would be a protocol error: the
        // compositor keeps the session locked once the connection closes.
        if (state_ == LockState::Locked || state_ == LockState::EndedByCompositor) {
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(lock_));
        } else {
            ext_session_lock_v1_destroy(lock_);
        }
    }
    registry_.reset();
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

std::string WaylandLockBackend::Lock()
{
    registry_ = std::make_unique<WaylandRegistry>(display_);
    if (registry_->LockManager() == nullptr || registry_->Compositor() == nullptr || registry_->Shm() == nullptr ||
        registry_->Outputs().empty()) {
        return "this desktop cannot be locked by " + options_.programName + "; use the desktop's own screen locker";
    }
    lock_ = ext_session_lock_manager_v1_lock(registry_->LockManager());
    static const ext_session_lock_v1_listener listener = { .locked = &WaylandLockBackend::Locked,
                                                           .finished = &WaylandLockBackend::Finished };
    ext_session_lock_v1_add_listener(lock_, &listener, this);
    for (const auto& output : registry_->Outputs()) AddSurface(*output);
    registry_->OutputAdded = [this](WaylandOutput& output) { AddSurface(output); };
    registry_->OutputRemoved = [this](WaylandOutput& output) { RemoveSurface(output); };
    seat_ = std::make_unique<WaylandSeat>(
        registry_->BindSeat(), registry_->Compositor(), registry_->Shm(), events_,
        [this](wl_surface* surface, int x, int y) { return ToScreen(surface, x, y); }, [this] { return NowMs(); },
        options_.scale);
    if (!WaitForLock()) {
        if (lost_) return "lost the connection to the Wayland compositor";
        if (state_ == LockState::Refused) return "the desktop refused to lock the screen";
        if (state_ == LockState::Asked) return "the desktop did not answer the request to lock the screen";
        return "the desktop gave the lock's surface no size";
    }
    // A lock that the compositor ended at once stops the program before it shows anything.
    if (Primary() != nullptr && Primary()->Configured()) {
        Primary()->ShowScreen();
        info_.width = Primary()->ScreenWidth();
        info_.height = Primary()->ScreenHeight();
        Primary()->TakeResized();
    }
    return {};
}

// Until the session is locked and the first output's surface has its size,
// or the compositor has ended the lock it granted. The end of the session
// meanwhile stops the program once it runs, which then unlocks.
bool WaylandLockBackend::WaitForLock()
{
    auto deadline = std::chrono::steady_clock::now() + lockAnswerLimit;
    for (;;) {
        bool ready = state_ == LockState::Locked && Primary() != nullptr && Primary()->Configured();
        if (ready || state_ == LockState::EndedByCompositor) return true;
        if (state_ == LockState::Refused || lost_) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        ReadEvents(static_cast<int>(left.count()));
    }
}

void WaylandLockBackend::Locked(void* data, ext_session_lock_v1*)
{
    auto* self = static_cast<WaylandLockBackend*>(data);
    self->state_ = LockState::Locked;
    if (self->options_.onLocked) self->options_.onLocked();
}

void WaylandLockBackend::Finished(void* data, ext_session_lock_v1*)
{
    auto* self = static_cast<WaylandLockBackend*>(data);
    if (self->state_ == LockState::Locked) {
        // The compositor unlocked the session in a way of its own.
        self->state_ = LockState::EndedByCompositor;
        self->stopCode_ = 0;
    } else if (self->state_ == LockState::Asked) {
        self->state_ = LockState::Refused;
    }
}

void WaylandLockBackend::Unlock()
{
    if (lock_ == nullptr || (state_ != LockState::Locked && state_ != LockState::EndedByCompositor)) return;
    ext_session_lock_v1_unlock_and_destroy(lock_);
    lock_ = nullptr;
    state_ = LockState::Unlocked;
    surfaces_.clear();
    // The compositor has the unlock once it answers what came after it.
    wl_display_roundtrip(display_);
}

void WaylandLockBackend::AddSurface(WaylandOutput& output)
{
    if (lock_ == nullptr || state_ == LockState::Unlocked) return;
    surfaces_.push_back(
        std::make_unique<LockSurface>(registry_->Compositor(), registry_->Shm(), lock_, output, options_.scale));
}

void WaylandLockBackend::RemoveSurface(WaylandOutput& output)
{
    auto gone = std::find_if(surfaces_.begin(), surfaces_.end(),
                             [&](const auto& surface) { return &surface->Output() == &output; });
    if (gone == surfaces_.end()) return;
    bool wasPrimary = gone == surfaces_.begin();
    surfaces_.erase(gone);
    if (wasPrimary && !surfaces_.empty()) surfaces_.front()->ShowScreen();
}

LockSurface* WaylandLockBackend::Primary() const
{
    return surfaces_.empty() ? nullptr : surfaces_.front().get();
}

// The first output's size is the screen's: a new size, or another first
// output, is a change of displays.
void WaylandLockBackend::FollowPrimary()
{
    LockSurface* primary = Primary();
    if (primary == nullptr || !primary->Configured()) return;
    if (!primary->ShowsScreen()) primary->ShowScreen();
    bool resized = primary->TakeResized();
    if (!resized && primary->ScreenWidth() == info_.width && primary->ScreenHeight() == info_.height) return;
    info_.width = primary->ScreenWidth();
    info_.height = primary->ScreenHeight();
    InputEvent changed;
    changed.kind = InputEvent::Kind::DisplaysChanged;
    events_.push_back(changed);
}

// The other outputs take the pointer too; their positions are brought onto
// the screen, the nearest point of it, so that moving there still counts.
Point WaylandLockBackend::ToScreen(wl_surface* surface, int x, int y) const
{
    LockSurface* primary = Primary();
    if (primary == nullptr) return { x, y };
    for (const auto& other : surfaces_) {
        if (other.get() == primary || other->WlSurface() != surface) continue;
        x += other->Output().x - primary->Output().x;
        y += other->Output().y - primary->Output().y;
    }
    // Division that rounds down, left of and above the primary too.
    auto platformPixel = [scale = options_.scale](int at) { return at >= 0 ? at / scale : (at - scale + 1) / scale; };
    return { std::clamp(platformPixel(x), 0, std::max(info_.width - 1, 0)),
             std::clamp(platformPixel(y), 0, std::max(info_.height - 1, 0)) };
}

std::uint64_t WaylandLockBackend::NowMs()
{
    auto since = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

TimeOfDay WaylandLockBackend::LocalTime()
{
    return LocalTimeOfDay();
}

void WaylandLockBackend::Present(const PresentFrame& frame)
{
    LockSurface* primary = Primary();
    if (primary == nullptr || frame.screen == nullptr) return;
    if (frame.areas.empty()) {
        Rect changed = frame.changed;
        primary->Present(*frame.screen, std::span<const Rect>(&changed, 1));
    } else {
        primary->Present(*frame.screen, frame.areas);
    }
    wl_display_flush(display_);
}

void WaylandLockBackend::ReadEvents(int timeoutMs)
{
    if (lost_) return;
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) {
            lost_ = true;
            return;
        }
    }
    wl_display_flush(display_);
    pollfd watched[2] = { { wl_display_get_fd(display_), POLLIN, 0 }, { signals_.Fd(), POLLIN, 0 } };
    int ready = poll(watched, 2, timeoutMs);  // a negative fd is left out
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    wl_display_dispatch_pending(display_);
    if (signals_.Take()) stopCode_ = 0;
    if (wl_display_get_error(display_) != 0) lost_ = true;
}

// A lost connection stops the program with 1 and leaves the session locked
// for the saver that the guardian starts next.
std::optional<InputEvent> WaylandLockBackend::Stop()
{
    if (lost_ && !stopCode_) {
        WriteWaylandErrorLine(options_.programName, "lost the connection to the Wayland compositor");
        stopCode_ = 1;
    }
    if (!stopCode_) return std::nullopt;
    InputEvent stop;
    stop.kind = InputEvent::Kind::Terminate;
    stop.exitCode = *stopCode_;
    return stop;
}

std::optional<InputEvent> WaylandLockBackend::PollEvent()
{
    if (std::optional<InputEvent> stop = Stop()) return stop;
    if (events_.empty()) {
        ReadEvents(0);
        FollowPrimary();
        seat_->Repeat();
    }
    if (std::optional<InputEvent> stop = Stop()) return stop;
    if (events_.empty()) return std::nullopt;
    InputEvent next = events_.front();
    events_.pop_front();
    return next;
}

std::optional<InputEvent> WaylandLockBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    for (;;) {
        if (std::optional<InputEvent> input = PollEvent()) return input;
        std::uint64_t now = NowMs();
        if (deadlineMs && now >= *deadlineMs) return std::nullopt;
        // A held key's next repeat wakes the wait as a deadline does.
        std::optional<std::uint64_t> wake = deadlineMs;
        if (std::optional<std::uint64_t> repeat = seat_->NextRepeatMs())
            wake = std::min(wake.value_or(*repeat), *repeat);
        ReadEvents(wake ? TimeoutUntil(std::max(*wake, now), now) : -1);
        FollowPrimary();
    }
}

}  // namespace platform
