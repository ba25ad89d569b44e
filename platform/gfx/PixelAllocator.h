#pragma once
// Memory for surface pixels, always handed out zeroed (black). Rows start on
// cache lines, so a 16-pixel tile row is one line to copy. A screen-sized
// buffer comes straight from the system, which zeroes pages when they are
// first touched: a surface that is made and then resized before anything
// draws on it costs no page faults; it also asks for huge pages, since a
// present copies short runs from rows far apart, and with small pages nearly
// every row is another page to look up. Memory of one byte a pixel (an
// indexed surface's) asks for small pages instead: it holds a saver's screen,
// where the figure touches some of the rows, and the system gives memory
// only to the pages touched.
//
// Because the memory is zero already, value-initialised pixels are not
// written: a PixelStore grown from empty is black. (Growing one again after
// shrinking it would leave the old pixels in the regrown part; Surface never
// does that.)

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace platform {

void* AllocatePixels(std::size_t bytes, bool hugePages);
void FreePixels(void* pixels, std::size_t bytes) noexcept;

template <typename T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePixels(count * sizeof(T), sizeof(T) > 1));
    }
    void deallocate(T* pixels, std::size_t count) noexcept { FreePixels(pixels, count * sizeof(T)); }

    // Value-initialisation: the memory is zero already.
    template <typename U>
    void construct(U*) noexcept
    {
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    friend bool operator==(const PixelAllocator&, const PixelAllocator<U>&) noexcept
    {
        return true;
    }
};

}  // namespace platform
