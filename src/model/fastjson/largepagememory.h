#pragma once

#include <cstddef>

namespace tessarine {

// Memory for stores that grow to hundreds of megabytes a run, in runs of whole huge pages that
// the kernel is asked to back with transparent huge pages. A store that grows by small pages
// takes one page fault for every 4 KiB it fills; with huge pages it takes one for every 2 MiB,
// which matters most on virtual machines, where a first touch of a small page can cost tens of
// microseconds. The kernel may still back a run with small pages: nothing here relies on it.
class LargePageMemory
{
public:
    static constexpr size_t PageSize = size_t(2) << 20;

    // `bytes` rounded up to whole huge pages, aligned to one; throws std::bad_alloc when the
    // system has no room.
    static char *allocate(size_t bytes);
    // Gives back what allocate(bytes) returned.
    static void release(char *data, size_t bytes);
    // The bytes that allocate() holds at the moment, over every store (for measurements).
    static size_t bytesInUse();
};

} // namespace tessarine
