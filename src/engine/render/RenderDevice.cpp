/*
 * Replays a DrawList through a device's virtual draw calls, and builds the blocking DrawOffscreen
 * on the piecewise StartPicture that a backend may override.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

void RenderDevice::Execute(const DrawList& list) {
    // A clip left from earlier drawing would otherwise cut the list's first commands; the call
    // after the loop keeps the list's own last clip from reaching later draws.
    SetClip(std::nullopt);
    for (std::size_t i = 0; i < list.Size(); ++i) ExecuteOne(list, i);
    SetClip(std::nullopt);
}

void RenderDevice::ExecuteOne(const DrawList& list, std::size_t index) {
    // The index is not checked; it must be below list.Size().
    const DrawCommand& command = list.Commands()[index];
    if (auto* quad = std::get_if<QuadCommand>(&command)) {
        DrawQuad(*quad);
    } else if (auto* geometry = std::get_if<GeometryCommand>(&command)) {
        DrawGeometry(geometry->texture, list.Vertices(*geometry), list.Indices(*geometry));
    } else {
        // This clip stays in force after the call, so commands run one by one depend on those
        // before them.
        SetClip(std::get<ClipCommand>(command).rect);
    }
}

std::unique_ptr<PictureDrawing> RenderDevice::StartPicture(int /*width*/, int /*height*/,
                                                           Color /*background*/,
                                                           const DrawList& /*list*/) {
    return nullptr;
}

PixelBuffer RenderDevice::DrawOffscreen(int width, int height, Color background,
                                        const DrawList& list) {
    std::unique_ptr<PictureDrawing> picture = StartPicture(width, height, background, list);
    if (!picture) return {};
    // Only true ends the loop, so a picture that fails must still report true and then hand over
    // an empty buffer.
    while (!picture->DrawSome(std::chrono::microseconds::max())) {
    }
    return picture->TakePixels();
}

}  // namespace engine
