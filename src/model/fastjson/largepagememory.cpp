#include "model/fastjson/largepagememory.h"

#include <atomic>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace tessarine {

namespace {

std::atomic<size_t> g_inUse{0};

size_t wholePages(size_t bytes)
{
    return (bytes + LargePageMemory::PageSize - 1) & ~(LargePageMemory::PageSize - 1);
}

} // namespace

char *LargePageMemory::allocate(size_t bytes)
{
    const size_t size = wholePages(bytes);
    // The kernel aligns a mapping to small pages only: map one huge page more and trim.
    const size_t mapped = size + PageSize;
    void *const at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(at);
    const std::uintptr_t aligned = (start + PageSize - 1) & ~std::uintptr_t(PageSize - 1);
    if (aligned > start)
        ::munmap(at, aligned - start);
    const std::uintptr_t tail = start + mapped - (aligned + size);
    if (tail > 0)
        ::munmap(reinterpret_cast<void *>(aligned + size), tail);
    char *const data = reinterpret_cast<char *>(aligned);
    // Only advice: where huge pages are off, the run is ordinary memory.
    ::madvise(data, size, MADV_HUGEPAGE);
    g_inUse.fetch_add(size, std::memory_order_relaxed);
    return data;
}

void LargePageMemory::release(char *data, size_t bytes)
{
    if (!data)
        return;
    const size_t size = wholePages(bytes);
    ::munmap(data, size);
    g_inUse.fetch_sub(size, std::memory_order_relaxed);
}

size_t LargePageMemory::bytesInUse()
{
    return g_inUse.load(std::memory_order_relaxed);
}

} // namespace tessarine
