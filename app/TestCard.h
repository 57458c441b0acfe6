#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace app {

// The frame the binary shows until scenes draw themselves: a desk, a journal page
// turned slightly, tape, a die-cut star and a line of text in several scripts. It
// exercises gradients (geometry), rotated tinted quads, text textures and polygons.
class TestCard {
public:
    // Refills `list` for `device`'s viewport at game time `time` (the star turns).
    void Build(engine::RenderDevice& device, double time, engine::DrawList& list) const;
};

}  // namespace app
