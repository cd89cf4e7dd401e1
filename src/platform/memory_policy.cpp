#include "platform/memory_policy.h"

#include <cstdlib>  // says whether this is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dolvere::platform {

namespace {
// Below a glyph sheet or a small layer, above what a frame allocates and frees
// again as it paints (a text's combined mask), so no frame pays for mapping.
constexpr int LARGE_BLOCK_BYTES = 512 * 1024;
}  // namespace

void return_large_blocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
}

void give_back_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace dolvere::platform
