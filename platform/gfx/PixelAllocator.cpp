#include "platform/gfx/PixelAllocator.h"

#include <sys/mman.h>

#include <cstring>

namespace platform {
namespace {

constexpr std::size_t cacheLine = 64;
constexpr std::size_t hugePage = std::size_t { 2 } << 20;
// From this size on a buffer is mapped from the system in whole huge pages.
constexpr std::size_t mappedFrom = hugePage / 2;

std::size_t MappedSize(std::size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

// A zeroed mapping of `size` bytes (a multiple of hugePage) on a huge-page boundary.
void* MapAligned(std::size_t size, bool hugePages)
{
    std::size_t reserved = size + hugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    std::size_t tail = (start + reserved) - (aligned + size);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: with other pages the buffer works the same.
    madvise(reinterpret_cast<void*>(aligned), size, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocatePixels(std::size_t bytes, bool hugePages)
{
    if (bytes >= mappedFrom) return MapAligned(MappedSize(bytes), hugePages);
    void* pixels = ::operator new (bytes, std::align_val_t { cacheLine });
    std::memset(pixels, 0, bytes);
    return pixels;
}

void FreePixels(void* pixels, std::size_t bytes) noexcept
{
    if (bytes >= mappedFrom) {
        munmap(pixels, MappedSize(bytes));
    } else {
        ::operator delete (pixels, std::align_val_t { cacheLine });
    }
}

}  // namespace platform
