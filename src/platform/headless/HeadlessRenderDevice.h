#pragma once
#include <filesystem>

#include "platform/headless/HeadlessCanvas.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// The SDL render device drawing into an off-screen canvas: the same pixels as a window
// on the software renderer, with no display. Present does nothing visible; ReadPixels
// gives the frame at any time.
class HeadlessRenderDevice : private HeadlessCanvas, public SdlRenderDevice {
public:
    HeadlessRenderDevice(int width, int height, std::filesystem::path assetRoot);

    using HeadlessCanvas::ok;
};

}  // namespace platform
