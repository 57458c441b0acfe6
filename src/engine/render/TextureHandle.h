#pragma once
#include <cstdint>

namespace engine {

// Names one texture of a render device: a small value, copied freely, owning nothing.
// The slot's generation makes a handle to a texture the device has since dropped (an
// evicted text) read as stale instead of naming whatever reuses its slot. The empty
// handle draws as a solid colour.
struct TextureHandle {
    std::uint32_t slot = 0;  // 0: no texture
    std::uint32_t generation = 0;

    constexpr explicit operator bool() const { return slot != 0; }
    constexpr bool operator==(const TextureHandle&) const = default;
};

}  // namespace engine
