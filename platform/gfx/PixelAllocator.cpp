#include "platform/gfx/PixelAllocator.h"

#include <sys/mman.h>

namespace platform {
namespace {

constexpr std::size_t cacheLine = 64;
constexpr std::size_t hugePage = std::size_t { 2 } << 20;
// From this size on a buffer is laid out in whole huge pages.
constexpr std::size_t hugeFrom = hugePage / 2;

std::size_t HugeSize(std::size_t bytes) { return (bytes + hugePage - 1) / hugePage * hugePage; }

}  // namespace

void* AllocatePixels(std::size_t bytes)
{
    if (bytes < hugeFrom) return ::operator new(bytes, std::align_val_t { cacheLine });
    std::size_t size = HugeSize(bytes);
    void* pixels = ::operator new(size, std::align_val_t { hugePage });
    // Only advice: without huge pages the buffer works the same.
    madvise(pixels, size, MADV_HUGEPAGE);
    return pixels;
}

void FreePixels(void* pixels, std::size_t bytes)
{
    if (bytes < hugeFrom) {
        ::operator delete(pixels, std::align_val_t { cacheLine });
    } else {
        ::operator delete(pixels, std::align_val_t { hugePage });
    }
}

}  // namespace platform
