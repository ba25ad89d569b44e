/*
 * Runs a small Wayland compositor on a thread of its own, so that a client under test can lock the
 * session, draw, and receive keys and pointer events. Start builds the display, the globals and an
 * eventfd, then hands them all to the loop thread. From then on the public methods reach that
 * state by passing a job to Call, which queues it, wakes the loop and waits until it has run.
 * Client requests run on the same thread and write into the shared Server: pictures, focus lists
 * and a LockRecord of counts. Key and pointer events go to surfaces that the lock's client has
 * tied to an output.
 */
#include "tests/wayland/LockCompositor.h"

#include <linux/input-event-codes.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "ext-session-lock-v1-server.h"

namespace lockcompositor {

// Pixels are stored with the top byte masked off by ReadBuffer, so the colour must be given as
// 0xRRGGBB. With alpha bits set it would match nothing.
std::size_t Picture::Count(std::uint32_t colour) const
{
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

// Black is the value 0 after masking, so a pixel that was 0xFF000000 in the client's buffer counts
// as black too.
std::size_t Picture::NonBlack() const
{
    return pixels.size() - Count(0);
}

// Averages column and row over the matching pixels. In a picture 4 wide, matches at indices 5 and
// 6 are (1,1) and (2,1), which gives (1.5, 1). With no match it returns (-1,-1), which no real
// pixel can produce.
std::pair<double, double> Picture::Centre(std::uint32_t colour) const
{
    double x = 0;
    double y = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != colour) continue;
        x += static_cast<double>(i % static_cast<std::size_t>(width));
        y += static_cast<double>(i / static_cast<std::size_t>(width));
        ++count;
    }
    if (count == 0) return { -1, -1 };
    return { x / static_cast<double>(count), y / static_cast<double>(count) };
}

namespace {

// Version 5 brings the pointer's frame event, which the senders below check for, since a client
// may bind a lower version.
constexpr int seatVersion = 5;
// Version 3 is the first with the release request. The name and description events came with
// version 4, so BindOutput need not send them.
constexpr int outputVersion = 3;
// Surfaces take the version of the compositor object they come from. Version 4 includes
// damage_buffer but not offset, which came with 5, and so the null offset handler in the surface
// table cannot be reached. Raising this number needs a real handler there.
constexpr int compositorVersion = 4;

struct Output;
struct SurfaceState;

// The buffer attached and not yet committed; forgotten when the client destroys it first.
struct BufferWatch {
    // Must stay the first member: the destroy callbacks get a pointer to the listener and cast it
    // straight to the BufferWatch around it.
    wl_listener listener {};
    SurfaceState* owner = nullptr;
};

struct DamageRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Lives on the heap from CreateSurface to SurfaceDestroyed and must not move, because buffers hold
// links to the listeners inside it and the watches point back to it.
struct SurfaceState {
    LockCompositor::Server* server = nullptr;
    wl_resource* resource = nullptr;
    wl_resource* pendingBuffer = nullptr;
    BufferWatch watch;
    // Gathers between commits and is emptied by each commit, with or without a new buffer.
    std::vector<DamageRect> pendingDamage;
    Picture shown;                      // what the compositor shows: damaged parts of each commit
    Picture lastBuffer;                 // the whole buffer of the last commit
    wl_resource* heldBuffer = nullptr;  // the committed buffer, until the next commit
    BufferWatch heldWatch;
    int lockOutput = -1;  // the output whose lock surface it is
    std::vector<wl_resource*> frameCallbacks;
};

// One per output ever added. Resources bound by clients keep a plain pointer to it, so it outlives
// the removal of its global and goes only with the Server.
struct Output {
    wl_global* global = nullptr;
    int index = 0;
    int x = 0;
    OutputMode mode;
};

}  // namespace

// Everything the compositor knows. Once the loop thread runs, this state belongs to that thread;
// workLock guards only the queue through which other threads hand in jobs.
struct LockCompositor::Server {
    CompositorOptions options;
    wl_display* display = nullptr;
    wl_event_loop* loop = nullptr;
    int wakeFd = -1;
    wl_event_source* wakeSource = nullptr;
    std::thread thread;
    std::mutex workLock;
    std::deque<std::function<void(Server&)>> work;
    // Cleared by a job on the loop thread itself, so the loop reads it without a lock and sees the
    // change as soon as that dispatch returns.
    bool running = true;

    std::vector<std::unique_ptr<Output>> outputs;
    std::vector<SurfaceState*> surfaces;
    std::vector<wl_resource*> keyboards;
    std::vector<wl_resource*> pointers;
    std::vector<std::pair<wl_resource*, wl_resource*>> keyboardFocus;  // keyboard, surface
    std::vector<std::pair<wl_resource*, wl_resource*>> pointerFocus;   // pointer, surface
    wl_resource* activeLock = nullptr;                                 // the granted lock, while its object lives
    wl_client* lockClient = nullptr;                                   // the client that holds or last held it
    LockRecord record;
    std::vector<Picture> pictures;  // the last picture on each output's lock surface
    // Buffers already counted in buffersUsed, kept for comparison by pointer and not to be
    // dereferenced, since a client may have destroyed them.
    std::vector<wl_resource*> buffersSeen;

    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* keyState = nullptr;
    std::string keymapText;
    // Depressed, latched and locked modifiers and the layout, as they stood after the last key
    // that had a focus. SendModifiers compares against it.
    std::uint32_t modsSent[4] = {};

    ~Server()
    {
        // The order matters. The event source belongs to the display's loop, so it goes before the
        // display, and the descriptor is closed only once nothing polls it. Destroying the clients
        // runs the resource destructors, which still use this object's lists. After a Start that
        // stopped early some handles are null; the xkb unref calls accept that.
        if (wakeSource != nullptr) wl_event_source_remove(wakeSource);
        if (display != nullptr) {
            wl_display_destroy_clients(display);
            wl_display_destroy(display);
        }
        if (wakeFd >= 0) close(wakeFd);
        xkb_state_unref(keyState);
        xkb_keymap_unref(keymap);
        xkb_context_unref(xkb);
    }

    std::uint32_t Serial() { return wl_display_next_serial(display); }

    // Valid only for resources whose user data is the Server: seat, keyboard, pointer, compositor
    // and lock objects. Surfaces carry a SurfaceState and outputs an Output, so the cast would be
    // wrong for them.
    static Server& Of(wl_resource* resource) { return *static_cast<Server*>(wl_resource_get_user_data(resource)); }

    // The lock surface on that output of the client that holds the lock.
    SurfaceState* LockSurfaceOn(int output)
    {
        for (SurfaceState* surface : surfaces) {
            // The client check passes over surfaces that an earlier holder of the lock tied to the
            // same output. With lockClient null no surface matches.
            if (surface->lockOutput == output && wl_resource_get_client(surface->resource) == lockClient)
                return surface;
        }
        return nullptr;
    }

    // The keyboard's focus: the lock surface on the first output that has one.
    SurfaceState* KeyboardTarget()
    {
        for (const auto& output : outputs) {
            if (SurfaceState* surface = LockSurfaceOn(output->index)) return surface;
        }
        return nullptr;
    }

    // Matches either half of the pair, so the same call serves a device that goes away and a
    // surface that goes away. Afterwards no event can name the destroyed object.
    void Forget(std::vector<std::pair<wl_resource*, wl_resource*>>& focus, wl_resource* gone)
    {
        std::erase_if(focus, [&](const auto& entry) { return entry.first == gone || entry.second == gone; });
    }

    wl_resource* FocusOf(const std::vector<std::pair<wl_resource*, wl_resource*>>& focus, wl_resource* device)
    {
        for (const auto& entry : focus) {
            if (entry.first == device) return entry.second;
        }
        return nullptr;
    }
};

namespace {

using Server = LockCompositor::Server;

// --- wl_region, wl_callback: nothing to keep -------------------------------

void DestroyResource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}
void RegionArea(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

const struct wl_region_interface regionImplementation = {
    .destroy = DestroyResource,
    .add = RegionArea,
    .subtract = RegionArea,
};

// --- wl_surface --------------------------------------------------------------

SurfaceState& SurfaceOf(wl_resource* resource)
{
    return *static_cast<SurfaceState*>(wl_resource_get_user_data(resource));
}

// Runs while the buffer is being destroyed. It clears the pointer so that a later commit finds no
// buffer, and re-initialises the link so that it no longer refers to the dying buffer's list.
void BufferGone(wl_listener* listener, void*)
{
    auto* watch = reinterpret_cast<BufferWatch*>(listener);
    watch->owner->pendingBuffer = nullptr;
    wl_list_remove(&watch->listener.link);
    wl_list_init(&watch->listener.link);
}

// Unhooks the listener as well as clearing the pointer. The one listener can sit in only one
// buffer's list, so this has to run before it is added to another.
void ForgetPendingBuffer(SurfaceState& surface)
{
    if (surface.pendingBuffer == nullptr) return;
    wl_list_remove(&surface.watch.listener.link);
    wl_list_init(&surface.watch.listener.link);
    surface.pendingBuffer = nullptr;
}

void SurfaceAttach(wl_client*, wl_resource* resource, wl_resource* buffer, std::int32_t, std::int32_t)
{
    SurfaceState& surface = SurfaceOf(resource);
    ForgetPendingBuffer(surface);
    // A null attach just leaves nothing pending: the next commit then keeps the picture as it was.
    if (buffer == nullptr) return;
    surface.pendingBuffer = buffer;
    surface.watch.listener.notify = BufferGone;
    wl_resource_add_destroy_listener(buffer, &surface.watch.listener);
}

// Buffers are drawn at scale 1: the surface's coordinates are the buffer's.
void SurfaceDamage(wl_client*, wl_resource* resource, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height)
{
    // Empty and negative sizes are dropped here, so later code can multiply width by height
    // without a negative area. The same handler serves damage and damage_buffer, since both use
    // the same coordinates at scale 1.
    if (width > 0 && height > 0) SurfaceOf(resource).pendingDamage.push_back({ x, y, width, height });
}

void SurfaceFrame(wl_client* client, wl_resource* resource, std::uint32_t id)
{
    // The callback has no requests and so needs no implementation. It waits in the list until the
    // next commit, which answers and destroys it.
    wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
    SurfaceOf(resource).frameCallbacks.push_back(callback);
}

void SurfaceRegion(wl_client*, wl_resource*, wl_resource*) {}
void SurfaceInteger(wl_client*, wl_resource*, std::int32_t) {}

// Copies a shared-memory buffer into a Picture of 0xRRGGBB values. A buffer of another kind yields
// an untouched Picture with no pixels.
Picture ReadBuffer(wl_resource* buffer)
{
    Picture picture;
    wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
    if (shm == nullptr) return picture;
    picture.width = wl_shm_buffer_get_width(shm);
    picture.height = wl_shm_buffer_get_height(shm);
    int stride = wl_shm_buffer_get_stride(shm);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    // Reads of the client's memory stay between begin and end: libwayland then catches the bus
    // error that a client causes by shrinking its pool file.
    wl_shm_buffer_begin_access(shm);
    const auto* bytes = static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm));
    for (int y = 0; y < picture.height; ++y) {
        // The stride is in bytes and may exceed width times 4, so each row is found from the byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = row[x] & 0xFFFFFF;
    }
    wl_shm_buffer_end_access(shm);
    return picture;
}

// As a compositor that keeps what it showed: a buffer of the same size
// changes only the damaged parts, one of another size all of it.
void Show(SurfaceState& surface, const Picture& buffer)
{
    if (surface.shown.width != buffer.width || surface.shown.height != buffer.height) {
        surface.shown = buffer;
        return;
    }
    for (const DamageRect& rect : surface.pendingDamage) {
        // Clips the rectangle to the buffer. One with x -5 and width 10 covers columns 0 to 4; one
        // wholly outside gives left >= right, and its loop does nothing.
        int left = std::max(rect.x, 0);
        int top = std::max(rect.y, 0);
        int right = std::min(rect.x + rect.width, buffer.width);
        int bottom = std::min(rect.y + rect.height, buffer.height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width) +
                                 static_cast<std::size_t>(x);
                surface.shown.pixels[at] = buffer.pixels[at];
            }
        }
    }
}

// The counterpart of BufferGone for the committed buffer. Without it ReleaseHeldBuffer would send
// a release to an object that no longer exists.
void HeldBufferGone(wl_listener* listener, void*)
{
    auto* watch = reinterpret_cast<BufferWatch*>(listener);
    watch->owner->heldBuffer = nullptr;
    wl_list_remove(&watch->listener.link);
    wl_list_init(&watch->listener.link);
}

// The buffer shown before is the client's again.
void ReleaseHeldBuffer(SurfaceState& surface)
{
    if (surface.heldBuffer == nullptr) return;
    wl_buffer_send_release(surface.heldBuffer);
    wl_list_remove(&surface.heldWatch.listener.link);
    wl_list_init(&surface.heldWatch.listener.link);
    surface.heldBuffer = nullptr;
}

// The previous buffer must have been let go with ReleaseHeldBuffer first, as heldWatch has a
// single listener to hook in.
void Hold(SurfaceState& surface, wl_resource* buffer)
{
    surface.heldBuffer = buffer;
    surface.heldWatch.listener.notify = HeldBufferGone;
    wl_resource_add_destroy_listener(buffer, &surface.heldWatch.listener);
}

// Keeps statistics for the first output's lock surface only. It must run after Show, so that the
// shown picture is up to date, and before the commit clears the damage.
void NoteLockCommit(Server& server, SurfaceState& surface, wl_resource* buffer, const Picture& whole)
{
    if (surface.lockOutput != 0) return;
    long damaged = 0;
    // Sums the areas as the client sent them, without clipping or merging. Two identical 10 by 10
    // rectangles count as 200 pixels.
    for (const DamageRect& rect : surface.pendingDamage) damaged += static_cast<long>(rect.width) * rect.height;
    server.record.damagedPixels.push_back(damaged);
    // A difference here means the client changed pixels it did not damage. If it repaints (5,5)
    // but damages only the 2 by 2 corner at the origin, the shown picture keeps the old pixel and
    // the commit counts as stale.
    if (whole.pixels != surface.shown.pixels) ++server.record.staleCommits;
    if (std::find(server.buffersSeen.begin(), server.buffersSeen.end(), buffer) == server.buffersSeen.end()) {
        server.buffersSeen.push_back(buffer);
        ++server.record.buffersUsed;
    }
}

// Applies what was gathered since the last commit: the buffer through the damage, then the frame
// callbacks. Without a new buffer the damage is dropped, but the callbacks are still answered at
// once, so a client that draws from them is not held up.
void SurfaceCommit(wl_client*, wl_resource* resource)
{
    SurfaceState& surface = SurfaceOf(resource);
    Server& server = *surface.server;
    if (surface.pendingBuffer != nullptr) {
        // Copied out first, because ForgetPendingBuffer clears the field.
        wl_resource* buffer = surface.pendingBuffer;
        ForgetPendingBuffer(surface);
        Picture whole = ReadBuffer(buffer);
        Show(surface, whole);
        surface.lastBuffer = whole;
        // Comes before Hold, which reuses the same listener. With holdBuffers set, a client gets a
        // buffer back only when it commits the next one, and so needs a second buffer to go on
        // drawing.
        ReleaseHeldBuffer(surface);
        if (server.options.holdBuffers) {
            Hold(surface, buffer);
        } else {
            wl_buffer_send_release(buffer);
        }
        if (surface.lockOutput >= 0 && wl_resource_get_client(resource) == server.lockClient) {
            NoteLockCommit(server, surface, buffer, whole);
            // The index fits because lockOutput comes from an Output's index and pictures grows
            // with outputs and is never shortened.
            server.pictures[static_cast<std::size_t>(surface.lockOutput)] = surface.shown;
        }
    }
    surface.pendingDamage.clear();
    for (wl_resource* callback : surface.frameCallbacks) {
        wl_callback_send_done(callback, 0);
        wl_resource_destroy(callback);
    }
    surface.frameCallbacks.clear();
}

const struct wl_surface_interface surfaceImplementation = {
    .destroy = DestroyResource,
    .attach = SurfaceAttach,
    .damage = SurfaceDamage,
    .frame = SurfaceFrame,
    .set_opaque_region = SurfaceRegion,
    .set_input_region = SurfaceRegion,
    .commit = SurfaceCommit,
    .set_buffer_transform = SurfaceInteger,
    .set_buffer_scale = SurfaceInteger,
    .damage_buffer = SurfaceDamage,
    .offset = nullptr,
};

// Runs on a destroy request and also when the client goes away. Both listeners live inside the
// SurfaceState, so they must be unhooked before the delete; otherwise a buffer destroyed later
// would call into freed memory.
void SurfaceDestroyed(wl_resource* resource)
{
    SurfaceState* surface = &SurfaceOf(resource);
    Server& server = *surface->server;
    ForgetPendingBuffer(*surface);
    ReleaseHeldBuffer(*surface);
    for (wl_resource* callback : surface->frameCallbacks) wl_resource_destroy(callback);
    std::erase(server.surfaces, surface);
    server.Forget(server.keyboardFocus, resource);
    server.Forget(server.pointerFocus, resource);
    delete surface;
}

// --- wl_compositor -------------------------------------------------------------

void CreateSurface(wl_client* client, wl_resource* resource, std::uint32_t id)
{
    Server& server = Server::Of(resource);
    auto* surface = new SurfaceState;
    surface->server = &server;
    surface->resource = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
    wl_list_init(&surface->watch.listener.link);
    surface->watch.owner = surface;
    wl_list_init(&surface->heldWatch.listener.link);
    surface->heldWatch.owner = surface;
    wl_resource_set_implementation(surface->resource, &surfaceImplementation, surface, SurfaceDestroyed);
    server.surfaces.push_back(surface);
    // Counts every surface, whatever its later use, so one made for a cursor image adds to the
    // number too.
    ++server.record.surfacesMade;
}

void CreateRegion(wl_client* client, wl_resource*, std::uint32_t id)
{
    wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
    wl_resource_set_implementation(region, &regionImplementation, nullptr, nullptr);
}

const struct wl_compositor_interface compositorImplementation = {
    .create_surface = CreateSurface,
    .create_region = CreateRegion,
};

void BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &compositorImplementation, data, nullptr);
}

// --- wl_output -------------------------------------------------------------------

const struct wl_output_interface outputImplementation = { .release = DestroyResource };

void BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    auto* output = static_cast<Output*>(data);
    wl_resource* resource = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &outputImplementation, output, nullptr);
    wl_output_send_geometry(resource, output->x, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "test", "lock",
                            WL_OUTPUT_TRANSFORM_NORMAL);
    // The refresh rate is in millihertz: 60000 is 60 Hz.
    wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, output->mode.width,
                        output->mode.height, 60000);
    // Scale and done exist from version 2 on; a client bound at version 1 would be sent events it
    // does not know.
    if (version >= 2) {
        wl_output_send_scale(resource, 1);
        wl_output_send_done(resource);
    }
}

// --- wl_seat: a keyboard and a pointer -------------------------------------------

void DeviceDestroyed(wl_resource* resource)
{
    Server& server = Server::Of(resource);
    std::erase(server.keyboards, resource);
    std::erase(server.pointers, resource);
    server.Forget(server.keyboardFocus, resource);
    server.Forget(server.pointerFocus, resource);
}

const struct wl_keyboard_interface keyboardImplementation = { .release = DestroyResource };

// The cursor's size is taken from the last buffer committed to its surface, so the client has to
// commit the image before this request for the size to be right. Hiding the cursor leaves the last
// size in the record.
void SetCursor(wl_client*, wl_resource* resource, std::uint32_t, wl_resource* surface, std::int32_t, std::int32_t)
{
    Server& server = Server::Of(resource);
    ++server.record.cursorsSet;
    server.record.cursorHidden = surface == nullptr;
    if (surface == nullptr) return;
    const Picture& image = SurfaceOf(surface).lastBuffer;
    server.record.cursorWidth = image.width;
    server.record.cursorHeight = image.height;
}

const struct wl_pointer_interface pointerImplementation = { .set_cursor = SetCursor, .release = DestroyResource };

void SendKeymap(Server& server, wl_resource* keyboard)
{
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    // One more than the text, for the closing zero byte, which the memcpy from c_str takes along
    // and the size sent to the client includes.
    std::size_t size = server.keymapText.size() + 1;
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return;
    // The mapping has to be shared: with a private one the text would stay in this process and the
    // client would map zeros.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory != MAP_FAILED) {
        std::memcpy(memory, server.keymapText.c_str(), size);
        munmap(memory, size);
        wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<std::uint32_t>(size));
    }
    // libwayland duplicates the descriptor when it queues the event, so this one can be closed
    // before the client has read anything.
    close(fd);
}

void GetKeyboard(wl_client* client, wl_resource* resource, std::uint32_t id)
{
    Server& server = Server::Of(resource);
    int version = wl_resource_get_version(resource);
    wl_resource* keyboard = wl_resource_create(client, &wl_keyboard_interface, version, id);
    wl_resource_set_implementation(keyboard, &keyboardImplementation, &server, DeviceDestroyed);
    server.keyboards.push_back(keyboard);
    SendKeymap(server, keyboard);
    // A rate of 0 turns key repeat off, so a key held for long on a slow machine still types one
    // character. The event exists from version 4 on.
    if (version >= 4) wl_keyboard_send_repeat_info(keyboard, 0, 0);
}

void GetPointer(wl_client* client, wl_resource* resource, std::uint32_t id)
{
    Server& server = Server::Of(resource);
    wl_resource* pointer = wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(resource), id);
    wl_resource_set_implementation(pointer, &pointerImplementation, &server, DeviceDestroyed);
    server.pointers.push_back(pointer);
}

void GetTouch(wl_client*, wl_resource* resource, std::uint32_t)
{
    wl_resource_post_error(resource, WL_SEAT_ERROR_MISSING_CAPABILITY, "no touch here");
}

const struct wl_seat_interface seatImplementation = {
    .get_pointer = GetPointer,
    .get_keyboard = GetKeyboard,
    .get_touch = GetTouch,
    .release = DestroyResource,
};

void BindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &seatImplementation, data, nullptr);
    wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
    if (version >= 2) wl_seat_send_name(resource, "seat0");
}

// --- ext-session-lock-v1 -----------------------------------------------------------

void LockSurfaceAck(wl_client*, wl_resource*, std::uint32_t) {}

const struct ext_session_lock_surface_v1_interface lockSurfaceImplementation = {
    .destroy = DestroyResource,
    .ack_configure = LockSurfaceAck,
};

// A granted lock may end only through UnlockAndDestroy, so this is a protocol error and the
// resource is left in place. A refused lock never became activeLock and is destroyed normally.
void LockDestroy(wl_client*, wl_resource* resource)
{
    Server& server = Server::Of(resource);
    if (resource == server.activeLock) {
        ++server.record.protocolErrors;
        wl_resource_post_error(resource, EXT_SESSION_LOCK_V1_ERROR_INVALID_DESTROY, "destroyed while locked");
        return;
    }
    wl_resource_destroy(resource);
}

void GetLockSurface(wl_client* client, wl_resource* resource, std::uint32_t id, wl_resource* surfaceResource,
                    wl_resource* outputResource)
{
    Server& server = Server::Of(resource);
    auto* output = static_cast<Output*>(wl_resource_get_user_data(outputResource));
    wl_resource* lockSurface = wl_resource_create(client, &ext_session_lock_surface_v1_interface, 1, id);
    wl_resource_set_implementation(lockSurface, &lockSurfaceImplementation, &server, nullptr);
    // This index is what makes the surface a lock surface for the rest of the code: keys, pointer
    // events and recorded pictures are all directed by it.
    SurfaceOf(surfaceResource).lockOutput = output->index;
    ext_session_lock_surface_v1_send_configure(lockSurface, server.Serial(),
                                               static_cast<std::uint32_t>(output->mode.width),
                                               static_cast<std::uint32_t>(output->mode.height));
}

// Only the granted lock may unlock. Destroying the resource runs LockDestroyed, which clears
// activeLock so that a later Lock can be granted; lockClient still names the last holder.
void UnlockAndDestroy(wl_client*, wl_resource* resource)
{
    Server& server = Server::Of(resource);
    if (resource != server.activeLock) {
        ++server.record.protocolErrors;
        wl_resource_post_error(resource, EXT_SESSION_LOCK_V1_ERROR_INVALID_UNLOCK, "unlock without a lock");
        return;
    }
    ++server.record.unlocks;
    server.record.sessionLocked = false;
    wl_resource_destroy(resource);
}

const struct ext_session_lock_v1_interface lockImplementation = {
    .destroy = LockDestroy,
    .get_lock_surface = GetLockSurface,
    .unlock_and_destroy = UnlockAndDestroy,
};

// A lock object gone, by request or with its client: a granted lock stays.
void LockDestroyed(wl_resource* resource)
{
    Server& server = Server::Of(resource);
    if (server.activeLock == resource) server.activeLock = nullptr;
}

void Lock(wl_client* client, wl_resource* resource, std::uint32_t id)
{
    Server& server = Server::Of(resource);
    wl_resource* lock = wl_resource_create(client, &ext_session_lock_v1_interface, 1, id);
    wl_resource_set_implementation(lock, &lockImplementation, &server, LockDestroyed);
    ++server.record.locksAsked;
    // Only a live lock object blocks a new one. When the holder's client has died, activeLock is
    // null while sessionLocked is still true, and another client can take the lock over.
    if (server.options.lockAnswer == LockAnswer::Refuse || server.activeLock != nullptr) {
        ext_session_lock_v1_send_finished(lock);
        return;
    }
    server.activeLock = lock;
    server.lockClient = client;
    // The new lock's surfaces have shown nothing yet.
    for (Picture& picture : server.pictures) picture = {};
    server.record.sessionLocked = true;
    ++server.record.locksGranted;
    ext_session_lock_v1_send_locked(lock);
}

const struct ext_session_lock_manager_v1_interface lockManagerImplementation = {
    .destroy = DestroyResource,
    .lock = Lock,
};

void BindLockManager(wl_client* client, void* data, std::uint32_t, std::uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &ext_session_lock_manager_v1_interface, 1, id);
    wl_resource_set_implementation(resource, &lockManagerImplementation, data, nullptr);
}

// Outputs stand side by side, in the order they came.
void AddOutputGlobal(Server& server, OutputMode mode)
{
    auto output = std::make_unique<Output>();
    output->index = static_cast<int>(server.outputs.size());
    // Two outputs 800 and 1024 wide put a third at x 1824. Removed outputs stay in the list, so
    // their width still counts and later indices do not shift.
    for (const auto& before : server.outputs) output->x += before->mode.width;
    output->mode = mode;
    // The global keeps this plain pointer. Moving the unique_ptr into the vector, or the vector
    // growing, does not move the Output itself.
    output->global = wl_global_create(server.display, &wl_output_interface, outputVersion, output.get(), BindOutput);
    server.outputs.push_back(std::move(output));
    server.pictures.resize(server.outputs.size());
}

// --- the loop's work queue ---------------------------------------------------------

int RunWork(int fd, std::uint32_t, void* data)
{
    auto& server = *static_cast<Server*>(data);
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t got = read(fd, &count, sizeof count);
    std::deque<std::function<void(Server&)>> work;
    {
        std::lock_guard<std::mutex> guard(server.workLock);
        work.swap(server.work);
    }
    for (auto& job : work) job(server);
    return 0;
}

// The letters, digits and Return on a US keyboard.
std::uint32_t CodeOf(char c)
{
    static const char* const rows[] = { "qwertyuiop", "asdfghjkl", "zxcvbnm" };
    static const std::uint32_t firsts[] = { KEY_Q, KEY_A, KEY_Z };
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int row = 0; row < 3; ++row) {
        // strchr also finds the closing zero of the row, hence the extra test for a zero
        // character.
        if (const char* at = std::strchr(rows[row], lower); at != nullptr && lower != '\0') {
            return firsts[row] + static_cast<std::uint32_t>(at - rows[row]);
        }
    }
    if (c >= '1' && c <= '9') return KEY_1 + static_cast<std::uint32_t>(c - '1');
    // Zero sits to the right of 9 on the keyboard, so it cannot be reckoned from KEY_1 as the
    // other digits are.
    if (c == '0') return KEY_0;
    if (c == '\r') return KEY_ENTER;
    return KEY_SPACE;
}

// Sends the state if it differs from modsSent or if always is set. A plain letter changes nothing
// and sends nothing, while Shift going down changes the first value and does.
void SendModifiers(Server& server, wl_resource* keyboard, bool always)
{
    std::uint32_t mods[4] = {
        xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(server.keyState, XKB_STATE_LAYOUT_EFFECTIVE),
    };
    if (!always && std::equal(std::begin(mods), std::end(mods), std::begin(server.modsSent))) return;
    wl_keyboard_send_modifiers(keyboard, server.Serial(), mods[0], mods[1], mods[2], mods[3]);
}

void SendKey(Server& server, std::uint32_t code, bool pressed)
{
    // XKB key codes are the kernel's plus 8, so KEY_A, 30, is 38 here. The state is updated before
    // the focus is looked up, so that Shift pressed without a focus is still known later.
    xkb_state_update_key(server.keyState, code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    SurfaceState* focus = server.KeyboardTarget();
    if (focus == nullptr) return;
    wl_client* client = wl_resource_get_client(focus->resource);
    for (wl_resource* keyboard : server.keyboards) {
        if (wl_resource_get_client(keyboard) != client) continue;
        // Focus is handed over lazily, with the first key that needs it. The enter event must come
        // before the key, and the protocol wants the modifiers right after it, even if unchanged.
        if (server.FocusOf(server.keyboardFocus, keyboard) != focus->resource) {
            wl_array keys;
            wl_array_init(&keys);
            wl_keyboard_send_enter(keyboard, server.Serial(), focus->resource, &keys);
            wl_array_release(&keys);
            server.keyboardFocus.emplace_back(keyboard, focus->resource);
            SendModifiers(server, keyboard, true);
        }
        wl_keyboard_send_key(keyboard, server.Serial(), 0, code,
                             pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        SendModifiers(server, keyboard, false);
    }
    // Updated after the loop, not in it: every keyboard of the client has to be compared with the
    // same earlier state, or only the first would hear of a change.
    server.modsSent[0] = xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_DEPRESSED);
    server.modsSent[1] = xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_LATCHED);
    server.modsSent[2] = xkb_state_serialize_mods(server.keyState, XKB_STATE_MODS_LOCKED);
    server.modsSent[3] = xkb_state_serialize_layout(server.keyState, XKB_STATE_LAYOUT_EFFECTIVE);
}

// Coordinates are relative to the lock surface on that output. The first call for a pointer sends
// an enter, which already carries the position; later calls on the same surface send a motion.
void SendPointer(Server& server, std::size_t output, int x, int y)
{
    SurfaceState* target = server.LockSurfaceOn(static_cast<int>(output));
    if (target == nullptr) return;
    wl_client* client = wl_resource_get_client(target->resource);
    for (wl_resource* pointer : server.pointers) {
        if (wl_resource_get_client(pointer) != client) continue;
        wl_resource* focus = server.FocusOf(server.pointerFocus, pointer);
        if (focus != target->resource) {
            if (focus != nullptr) wl_pointer_send_leave(pointer, server.Serial(), focus);
            server.Forget(server.pointerFocus, pointer);
            wl_pointer_send_enter(pointer, server.Serial(), target->resource, wl_fixed_from_int(x),
                                  wl_fixed_from_int(y));
            server.pointerFocus.emplace_back(pointer, target->resource);
        } else {
            wl_pointer_send_motion(pointer, 0, wl_fixed_from_int(x), wl_fixed_from_int(y));
        }
        // A frame closes each group of pointer events from version 5 on; clients may hold events
        // back until it comes.
        if (wl_resource_get_version(pointer) >= 5) wl_pointer_send_frame(pointer);
    }
}

// Goes to the pointers that already have a focus, so nothing is sent until MovePointer has put one
// on a lock surface. Press and release follow each other in the same job.
void SendClick(Server& server, std::uint32_t button)
{
    for (const auto& [pointer, surface] : server.pointerFocus) {
        for (std::uint32_t state : { WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED }) {
            wl_pointer_send_button(pointer, server.Serial(), 0, button, state);
            if (wl_resource_get_version(pointer) >= 5) wl_pointer_send_frame(pointer);
        }
    }
}

}  // namespace

LockCompositor::LockCompositor() = default;

LockCompositor::~LockCompositor()
{
    if (!server_) return;
    // The thread does not exist if Start returned early with an error; Call would then wait for a
    // loop that never runs.
    if (server_->thread.joinable()) {
        Call([](Server& server) { server.running = false; });
        server_->thread.join();
    }
    server_.reset();
}

// Returns an empty string on success and otherwise says what failed. After an error the thread is
// not running, so no method that goes through Call may be used.
std::string LockCompositor::Start(const std::string& runtimeFolder, const CompositorOptions& options)
{
    server_ = std::make_unique<Server>();
    Server& server = *server_;
    server.options = options;
    server.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names {};
    names.layout = "us";
    server.keymap = xkb_keymap_new_from_names(server.xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (server.keymap == nullptr) return "no US keymap from xkbcommon (Debian package xkb-data)";
    server.keyState = xkb_state_new(server.keymap);
    char* text = xkb_keymap_get_as_string(server.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    server.keymapText = text;
    std::free(text);

    server.display = wl_display_create();
    if (server.display == nullptr) return "wl_display_create failed";
    // The socket goes into XDG_RUNTIME_DIR; the tests run one compositor a process.
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    const char* socket = wl_display_add_socket_auto(server.display);
    if (socket == nullptr) return "cannot make a socket in " + runtimeFolder;
    socketName_ = socket;
    wl_display_init_shm(server.display);
    wl_global_create(server.display, &wl_compositor_interface, compositorVersion, &server, BindCompositor);
    wl_global_create(server.display, &wl_seat_interface, seatVersion, &server, BindSeat);
    for (const OutputMode& mode : options.outputs) AddOutputGlobal(server, mode);
    if (options.lockAnswer != LockAnswer::NoGlobal) {
        wl_global_create(server.display, &ext_session_lock_manager_v1_interface, 1, &server, BindLockManager);
    }
    server.loop = wl_display_get_event_loop(server.display);
    server.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    server.wakeSource = wl_event_loop_add_fd(server.loop, server.wakeFd, WL_EVENT_READABLE, RunWork, &server);
    // Started last, so the setup above needs no lock. The Server is held by a unique_ptr, and the
    // captured reference stays good until the destructor has joined the thread.
    server.thread = std::thread([&server] {
        while (server.running) {
            // The dispatch below waits without a timeout, and events queued by handlers and jobs
            // stay in the clients' buffers until flushed. Without this line a client could wait
            // forever for an event already made.
            wl_display_flush_clients(server.display);
            wl_event_loop_dispatch(server.loop, -1);
        }
    });
    return {};
}

// Runs the work on the loop thread and returns when it is done, which is why the lambda may
// capture locals by reference. Calling it from the loop thread would wait for itself. Events the
// work sent are queued by then, but the client may not have received them yet.
void LockCompositor::Call(const std::function<void(Server&)>& work)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard<std::mutex> guard(server_->workLock);
        server_->work.push_back([&](Server& server) {
            work(server);
            done.set_value();
        });
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(server_->wakeFd, &one, sizeof one);
    finished.wait();
}

LockRecord LockCompositor::Record()
{
    LockRecord record;
    Call([&](Server& server) { record = server.record; });
    return record;
}

Picture LockCompositor::OutputPicture(std::size_t output)
{
    Picture picture;
    Call([&](Server& server) {
        // An index past the last output gives an empty Picture, not an error.
        if (output < server.pictures.size()) picture = server.pictures[output];
    });
    return picture;
}

void LockCompositor::Key(std::uint32_t code, bool pressed)
{
    Call([&](Server& server) { SendKey(server, code, pressed); });
}

void LockCompositor::Tap(std::uint32_t code)
{
    Key(code, true);
    Key(code, false);
}

// Shift is held around each capital alone: "Ab" sends Shift down, A, Shift up, B. Characters that
// need Shift but are not letters are not handled and come out as CodeOf's space.
void LockCompositor::Type(const std::string& text)
{
    for (char c : text) {
        bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper) Key(KEY_LEFTSHIFT, true);
        Tap(CodeOf(c));
        if (upper) Key(KEY_LEFTSHIFT, false);
    }
}

void LockCompositor::Click(std::uint32_t button)
{
    Call([&](Server& server) { SendClick(server, button); });
}

void LockCompositor::AddOutput(OutputMode mode)
{
    Call([&](Server& server) { AddOutputGlobal(server, mode); });
}

void LockCompositor::RemoveOutput(std::size_t output)
{
    Call([&](Server& server) {
        if (output >= server.outputs.size() || server.outputs[output]->global == nullptr) return;
        // Clients that still bound it keep their object; it only stops being offered.
        wl_global_destroy(server.outputs[output]->global);
        // Marks the output as removed, so that a second call does nothing. The entry itself stays,
        // as bound clients still point to it.
        server.outputs[output]->global = nullptr;
    });
}

// Only tells the client. The lock stays active and the session locked until the client answers
// with unlock_and_destroy; a plain destroy would still count as a protocol error.
void LockCompositor::FinishLock()
{
    Call([](Server& server) {
        if (server.activeLock != nullptr) ext_session_lock_v1_send_finished(server.activeLock);
    });
}

void LockCompositor::DisconnectLockClient()
{
    Call([](Server& server) {
        if (server.activeLock == nullptr) return;
        // Destroys the client's resources as well, and LockDestroyed clears activeLock on the way.
        // The record's sessionLocked stays true, as for a locker that crashed.
        wl_client_destroy(server.lockClient);
        // The client is freed by now, so the pointer must not stay behind for later comparisons.
        server.lockClient = nullptr;
    });
}

void LockCompositor::MovePointer(std::size_t output, int x, int y)
{
    Call([&](Server& server) { SendPointer(server, output, x, y); });
}

}  // namespace lockcompositor
