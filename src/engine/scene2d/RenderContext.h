#pragma once
#include <cstdint>

namespace engine {

class RenderDevice;

// The device the scene is drawn with, for work outside the draw that needs it: sprites
// load their textures lazily through it and texts measure by rendering. SceneRenderer
// sets it while it lives; with none, sprites have no texture and texts measure zero.
class RenderContext {
public:
    static void SetDevice(RenderDevice* device);
    // Clears the device only if it is still `device`.
    static void ReleaseDevice(const RenderDevice* device);
    static RenderDevice* Device();
    // A number that changes whenever the device does, so cached handles know to ask again.
    static std::uint64_t Generation();
};

}  // namespace engine
