/*
 * Collects the compositor's globals as they are announced. Compositor, shared memory and lock
 * manager are bound at once, the first of each kind; the seat is only noted until BindSeat.
 * Outputs form a list that lives on: events dispatched after the constructor still add and remove
 * entries, and the owner hears of it through the two callbacks.
 */
#include "platform/wayland/WaylandRegistry.h"

#include <algorithm>
#include <string_view>

#include "ext-session-lock-v1-client.h"

namespace platform {
namespace {

// Lock surfaces are drawn with damage_buffer, new in version 4.
constexpr std::uint32_t compositorVersion = 4;
// Below version 4, which brought the name and description events, so these two do not arrive.
constexpr std::uint32_t outputVersion = 3;
constexpr std::uint32_t seatVersion = 5;

void* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
           std::uint32_t wanted)
{
    // Binding above the offered version is a protocol error. With 3 wanted, an offer of 4 binds 3
    // and an offer of 2 binds 2.
    return wl_registry_bind(registry, name, interface, std::min(offered, wanted));
}

void OutputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                    const char*, const char*, std::int32_t)
{
    auto* output = static_cast<WaylandOutput*>(data);
    output->x = x;
    output->y = y;
}

void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    // An output may announce several modes; those not in use must not overwrite the size.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    auto* output = static_cast<WaylandOutput*>(data);
    output->width = width;
    output->height = height;
}

// These do nothing but must exist: libwayland aborts when an event arrives whose listener entry is
// null.
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, std::int32_t) {}
void OutputName(void*, wl_output*, const char*) {}

constexpr wl_output_listener outputListener = {
    .geometry = OutputGeometry,
    .mode = OutputMode,
    .done = OutputDone,
    .scale = OutputScale,
    .name = OutputName,
    .description = OutputName,
};

}  // namespace

WaylandRegistry::WaylandRegistry(wl_display* display) : registry_(wl_display_get_registry(display))
{
    static const wl_registry_listener listener = { .global = &WaylandRegistry::Global,
                                                   .global_remove = &WaylandRegistry::GlobalRemove };
    wl_registry_add_listener(registry_, &listener, this);
    // The binds are sent while this first roundtrip dispatches the announcements, so the answers
    // to them need the second one.
    wl_display_roundtrip(display);  // the globals
    wl_display_roundtrip(display);  // what the bound ones tell at once
}

WaylandRegistry::~WaylandRegistry()
{
    // The proxies go before the registry they came from; the display belongs to the caller and
    // stays open.
    for (const auto& output : outputs_) wl_output_destroy(output->output);
    if (lockManager_ != nullptr) ext_session_lock_manager_v1_destroy(lockManager_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
}

void WaylandRegistry::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t version)
{
    auto* self = static_cast<WaylandRegistry*>(data);
    std::string_view kind = interface;
    // An older compositor global is left unbound, so Compositor() stays null and both the probe
    // and the lock report failure.
    if (kind == wl_compositor_interface.name && self->compositor_ == nullptr && version >= compositorVersion) {
        self->compositor_ = static_cast<wl_compositor*>(
            Bind(registry, name, &wl_compositor_interface, version, compositorVersion));
    } else if (kind == wl_shm_interface.name && self->shm_ == nullptr) {
        self->shm_ = static_cast<wl_shm*>(Bind(registry, name, &wl_shm_interface, version, 1));
    } else if (kind == wl_seat_interface.name && self->seatName_ == 0) {
        // The name and version are kept because a later bind needs both.
        self->seatName_ = name;
        self->seatVersion_ = version;
    } else if (kind == ext_session_lock_manager_v1_interface.name && self->lockManager_ == nullptr) {
        self->lockManager_ = static_cast<ext_session_lock_manager_v1*>(
            Bind(registry, name, &ext_session_lock_manager_v1_interface, version, 1));
    } else if (kind == wl_output_interface.name && version >= 2) {
        self->AddOutput(name, version);
    }
}

wl_seat* WaylandRegistry::BindSeat() const
{
    if (seatName_ == 0) return nullptr;
    return static_cast<wl_seat*>(Bind(registry_, seatName_, &wl_seat_interface, seatVersion_, seatVersion));
}

void WaylandRegistry::AddOutput(std::uint32_t name, std::uint32_t version)
{
    auto output = std::make_unique<WaylandOutput>();
    output->name = name;
    output->output = static_cast<wl_output*>(Bind(registry_, name, &wl_output_interface, version, outputVersion));
    // The listener keeps a pointer to the WaylandOutput. It is allocated on its own, so growth of
    // the vector does not move it.
    wl_output_add_listener(output->output, &outputListener, output.get());
    outputs_.push_back(std::move(output));
    // Empty while the constructor runs: the owner reads the first outputs from Outputs() and sets
    // the callback for later ones.
    if (OutputAdded) OutputAdded(*outputs_.back());
}

void WaylandRegistry::GlobalRemove(void* data, wl_registry*, std::uint32_t name)
{
    auto* self = static_cast<WaylandRegistry*>(data);
    // Removal is announced for any kind of global, by name alone; a name that matches no output is
    // ignored.
    auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                             [&](const auto& output) { return output->name == name; });
    if (gone == self->outputs_.end()) return;
    // The owner is told while the output still exists, since it finds its surface by the output's
    // address. Once the first entry is erased, the next one becomes the primary.
    if (self->OutputRemoved) self->OutputRemoved(**gone);
    wl_output_destroy((*gone)->output);
    self->outputs_.erase(gone);
}

}  // namespace platform
