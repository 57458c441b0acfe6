/*
 * Builds the canvas base first, because the render device base is constructed with its renderer.
 */
#include "platform/headless/HeadlessRenderDevice.h"

namespace platform {

HeadlessRenderDevice::HeadlessRenderDevice(int width, int height, std::filesystem::path assetRoot)
    : HeadlessCanvas(width, height), SdlRenderDevice(renderer(), std::move(assetRoot)) {
    DrawOwnLoopsInto(surface());
}

}  // namespace platform
