#include "platform/gfx/PixelAllocator.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t cacheLine = 64;
constexpr std::size_t hugePage = std::size_t { 2 } << 20;
// From this size on a buffer is mapped from the system in whole huge pages.
constexpr std::size_t mappedFrom = hugePage / 2;

std::size_t MappedSize(std::size_t bytes) { return (bytes + hugePage - 1) / hugePage * hugePage; }

// A zeroed mapping of `size` bytes (a multiple of hugePage) on a huge-page boundary.
void* MapAligned(std::size_t size)
{
    std::size_t reserved = size + hugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    std::size_t tail = (start + reserved) - (aligned + size);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: without huge pages the buffer works the same.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

std::atomic<bool> sharing { false };

struct SharedSegment {
    const void* pixels;
    int id;
};

// The shared segments this process has attached, few at any time.
class SegmentList {
public:
    void Add(const void* pixels, int id)
    {
        std::lock_guard lock(mutex_);
        segments_.push_back({ pixels, id });
    }
    std::optional<int> Find(const void* pixels)
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(segments_.begin(), segments_.end(), [pixels](const SharedSegment& s) { return s.pixels == pixels; });
        if (found == segments_.end()) return std::nullopt;
        return found->id;
    }
    bool Remove(const void* pixels)
    {
        std::lock_guard lock(mutex_);
        return std::erase_if(segments_, [pixels](const SharedSegment& s) { return s.pixels == pixels; }) > 0;
    }

private:
    std::mutex mutex_;
    std::vector<SharedSegment> segments_;
};

// Never destroyed: surfaces that outlive main() still free their pixels.
SegmentList& Segments()
{
    static auto* list = new SegmentList;
    return *list;
}

// A new zeroed segment of `bytes`, attached here; nullptr when the system
// gives none (no System V IPC in this sandbox, limits reached).
void* AttachNewSegment(std::size_t bytes)
{
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* pixels = shmat(id, nullptr, 0);
    // Marked for removal at once, the segment goes with the last process
    // that has it attached, however this one ends; Linux still lets a
    // display server attach it.
    shmctl(id, IPC_RMID, nullptr);
    if (pixels == reinterpret_cast<void*>(-1)) return nullptr;
    Segments().Add(pixels, id);
    return pixels;
}

}  // namespace

void SharePixelMemory(bool share)
{
    sharing = share;
}

std::optional<int> SharedSegmentOf(const void* pixels)
{
    return Segments().Find(pixels);
}

void* AllocatePixels(std::size_t bytes)
{
    if (bytes >= mappedFrom && sharing) {
        if (void* pixels = AttachNewSegment(bytes)) return pixels;
    }
    if (bytes >= mappedFrom) return MapAligned(MappedSize(bytes));
    void* pixels = ::operator new(bytes, std::align_val_t { cacheLine });
    std::memset(pixels, 0, bytes);
    return pixels;
}

void FreePixels(void* pixels, std::size_t bytes) noexcept
{
    if (bytes >= mappedFrom && Segments().Remove(pixels)) {
        shmdt(pixels);
    } else if (bytes >= mappedFrom) {
        munmap(pixels, MappedSize(bytes));
    } else {
        ::operator delete(pixels, std::align_val_t { cacheLine });
    }
}

}  // namespace platform
