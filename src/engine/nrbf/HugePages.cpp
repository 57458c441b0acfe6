/*
 * Trims a large buffer to the whole 2 MiB pages inside it and passes that range to madvise,
 * ignoring the result.
 */
#include "engine/nrbf/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine::nrbf {

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kWorthIt = std::size_t{32} << 20;
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    if (bytes < kWorthIt) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up and end rounds down, so memory beside the buffer is left out: a start at 3
    // MiB becomes 4 MiB.
    const std::uintptr_t begin = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace engine::nrbf
