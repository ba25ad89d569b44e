#pragma once
// The globals a session lock needs from a Wayland compositor: the
// compositor, shared memory, the seat, the outputs with their modes, and the
// session-lock manager when the compositor offers one. Outputs that come
// and go later are told to the owner.

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct ext_session_lock_manager_v1;

namespace platform {

struct WaylandOutput {
    wl_output* output = nullptr;
    std::uint32_t name = 0;  // the registry's name of the global
    int x = 0;               // the output's place in the compositor's space
    int y = 0;
    int width = 0;  // its current mode
    int height = 0;
};

class WaylandRegistry {
public:
    // Binds the globals on that connection and waits for the outputs'
    // modes and the seat's capabilities (two roundtrips).
    explicit WaylandRegistry(wl_display* display);
    ~WaylandRegistry();
    WaylandRegistry(const WaylandRegistry&) = delete;
    WaylandRegistry& operator=(const WaylandRegistry&) = delete;

    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    // A new proxy of the seat, or nullptr when there is none. The seat tells
    // its capabilities once, right after the bind: the caller listens from
    // the start.
    wl_seat* BindSeat() const;
    ext_session_lock_manager_v1* LockManager() const { return lockManager_; }
    // In the order the compositor announced them: the first is the primary.
    const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }

    // Called once an output came (before its mode is known), and before one goes.
    std::function<void(WaylandOutput&)> OutputAdded;
    std::function<void(WaylandOutput&)> OutputRemoved;

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void AddOutput(std::uint32_t name, std::uint32_t version);

    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    std::uint32_t seatName_ = 0;  // 0: no seat
    std::uint32_t seatVersion_ = 0;
    ext_session_lock_manager_v1* lockManager_ = nullptr;
    std::vector<std::unique_ptr<WaylandOutput>> outputs_;
};

}  // namespace platform
