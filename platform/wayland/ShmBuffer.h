#pragma once
// A buffer of 32-bit pixels (XRGB8888, 0x00RRGGBB as the platform's surfaces
// hold them, or ARGB8888 for the pointer's image) in shared memory that the compositor reads. It is busy from
// the commit that shows it until the compositor releases it; only a free
// buffer may be written.

#include <wayland-client.h>

#include <cstdint>
#include <memory>

namespace platform {

class ShmBuffer {
public:
    // nullptr when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height,
                                             wl_shm_format format = WL_SHM_FORMAT_XRGB8888);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Row(int y) { return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    wl_buffer* Buffer() const { return buffer_; }

    bool Busy() const { return busy_; }
    // Called as it is attached and committed.
    void MarkBusy() { busy_ = true; }

private:
    ShmBuffer(int width, int height, std::uint32_t* pixels, std::size_t bytes);
    static void Release(void* data, wl_buffer* buffer);

    int width_;
    int height_;
    std::uint32_t* pixels_;
    std::size_t bytes_;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
};

}  // namespace platform
