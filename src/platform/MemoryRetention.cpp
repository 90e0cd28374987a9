#include "platform/MemoryRetention.h"

// A C library header first: it is what defines __GLIBC__.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#endif

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    // Large blocks come from the heap (not from mappings of their own that
    // are unmapped when freed), and the heap is not trimmed below 256 MB.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // The heap grows now by a reserve of 64 MB, taken from the system only
    // as it is touched, and the reserve asks for large pages where the
    // system gives them on request: the first touch of 2 MB then costs about
    // what the first touch of one 4 kB page costs, which is what a list's
    // first opening spends most of its time on in a virtual machine.
    constexpr size_t kReserve = size_t(64) << 20;
    mallopt(M_TOP_PAD, int(kReserve));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than the free room at the heap's top makes it grow;
    // through a volatile pointer, or the compiler drops the unused block.
    const size_t growBy = std::max<size_t>(size_t(1) << 20, mallinfo2().keepcost + (64 << 10));
    void *volatile grow = std::malloc(growBy);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (before + page - 1) & ~(page - 1);
    if (after > first)
        madvise(reinterpret_cast<void *>(first), after - first, MADV_HUGEPAGE);
#endif
}
