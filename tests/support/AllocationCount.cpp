#include "tests/support/AllocationCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define POLYDRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYDRA_ASAN 1
#endif
#endif

#ifdef POLYDRA_ASAN
// The sanitizer runtime's heap count; GCC ships no header for it, so it is declared here.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::atomic<long> newCalls { 0 };

}  // namespace

// Not inlined, so the compiler never sees free() meet an operator new pointer.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++newCalls;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size)
{
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace testsupport {

long OperatorNewCalls()
{
    return newCalls.load();
}

long HeapBytesInUse()
{
#ifdef POLYDRA_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace testsupport
