/*
 * Creates memory shared with the compositor, maps it for drawing and wraps it in a wl_buffer. The
 * compositor's release event clears the busy mark that MarkBusy set.
 */
#include "platform/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int width, int height, wl_shm_format format)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Four bytes a pixel and no padding, as Row assumes: 1920 by 1080 gives a stride of 7680 and
    // 8294400 bytes.
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::size_t bytes = stride * static_cast<std::size_t>(height);
    int fd = memfd_create("polydra-lock", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    // From here the object owns the mapping, and its destructor unmaps it.
    auto buffer = std::unique_ptr<ShmBuffer>(new ShmBuffer(width, height, static_cast<std::uint32_t*>(memory), bytes));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    buffer->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride), format);
    // The buffer keeps the pool's memory alive, and the mapping does not need the descriptor, so
    // both can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = { .release = &ShmBuffer::Release };
    // The listener holds the object's plain address, which stays the same when the unique_ptr
    // moves.
    wl_buffer_add_listener(buffer->buffer_, &listener, buffer.get());
    return buffer;
}

ShmBuffer::ShmBuffer(int width, int height, std::uint32_t* pixels, std::size_t bytes)
    : width_(width), height_(height), pixels_(pixels), bytes_(bytes)
{
}

ShmBuffer::~ShmBuffer()
{
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    munmap(pixels_, bytes_);
}

void ShmBuffer::Release(void* data, wl_buffer*)
{
    static_cast<ShmBuffer*>(data)->busy_ = false;
}

}  // namespace platform
