// The benchmarks run with the memory policy the game's main sets, before any of them.
#include "engine/core/MemoryReuse.h"

namespace {
[[maybe_unused]] const bool kPolicySet = (engine::KeepFreedMemoryForReuse(), true);
}  // namespace
