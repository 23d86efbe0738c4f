#include "KRToolMemory.h"

#include <malloc.h>

namespace {

// Blocks up to this size come from the reusable heap instead of a mapping of their own (the
// allocator's upper bound): a picture at print size fits.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// The free memory at the heap's end that stays in the process: a few pictures.
constexpr int kKeptFreeMemory = 256 * 1024 * 1024;

}  // namespace

void KRToolMemory::keepFreedPicturesForReuse()
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
}

void KRToolMemory::releaseKeptMemory()
{
    malloc_trim(0);
}
