#include "engine/core/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ under the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the largest the library takes from its heaps (32 MiB) come from them,
    // not mapped on their own; the heaps are trimmed only past 512 MiB of free space.
    constexpr int kMappedFrom = 32 << 20;
    constexpr int kTrimPast = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimPast);
#endif
}

}  // namespace engine
