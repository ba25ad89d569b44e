#pragma once
// Memory for surface pixels. Rows start on cache lines, so a 16-pixel tile
// row is one line to copy. A screen-sized surface also asks for huge pages:
// presenting copies short runs from rows far apart, and with small pages
// nearly every row is another page to look up.

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* pixels, std::size_t bytes);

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
        return static_cast<T*>(AllocatePixels(count * sizeof(T)));
    }
    void deallocate(T* pixels, std::size_t count) noexcept { FreePixels(pixels, count * sizeof(T)); }

    template <typename U>
    friend bool operator==(const PixelAllocator&, const PixelAllocator<U>&) noexcept
    {
        return true;
    }
};

}  // namespace platform
