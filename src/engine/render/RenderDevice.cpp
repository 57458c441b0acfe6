#include "engine/render/RenderDevice.h"

namespace engine {

void RenderDevice::Execute(const DrawList& list) {
    SetClip(std::nullopt);
    for (const DrawCommand& command : list.Commands()) {
        if (auto* quad = std::get_if<QuadCommand>(&command)) {
            DrawQuad(*quad);
        } else if (auto* geometry = std::get_if<GeometryCommand>(&command)) {
            DrawGeometry(geometry->texture, list.Vertices(*geometry), list.Indices(*geometry));
        } else {
            SetClip(std::get<ClipCommand>(command).rect);
        }
    }
    SetClip(std::nullopt);
}

PixelBuffer RenderDevice::DrawOffscreen(int /*width*/, int /*height*/, Color /*background*/,
                                        const DrawList& /*list*/) {
    return {};
}

}  // namespace engine
