#include <chrono>

#include "engine/core/Log.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// A picture drawn into a target texture of its own over several calls: each part points
// the renderer at it, draws the next commands and gives the renderer back to the frame.
class SdlRenderDevice::Picture final : public engine::PictureDrawing {
public:
    Picture(SdlRenderDevice& device, int width, int height, engine::Color background,
            const engine::DrawList& list)
        : device_(device), width_(width), height_(height), background_(background), list_(list) {}

    bool DrawSome(std::chrono::microseconds budget) override {
        if (done_) return true;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        SDL_Renderer* renderer = device_.renderer_;
        const bool first = !target_;
        // Made here rather than at the start, so that making it is part of the budget.
        if (first) target_ = device_.TakePictureTarget(width_, height_);
        if (!target_ || SDL_SetRenderTarget(renderer, target_.get()) != 0) {
            engine::Log::ErrorF("An off-screen picture could not be drawn: {}", SDL_GetError());
            done_ = true;
            return true;
        }
        const engine::RectInt frameViewport = device_.viewport_;
        device_.viewport_ = {0, 0, width_, height_};
        SDL_RenderSetViewport(renderer, nullptr);
        if (first) device_.Clear(background_);
        device_.drawingPicture_ = true;
        device_.SetClip(clip_);
        const std::vector<engine::DrawCommand>& commands = list_.Commands();
        // At least one command a part, except the first, which made and cleared the target.
        for (bool one = !first; next_ < commands.size(); one = false) {
            if (!one && std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() -
                                                                              start) >= budget)
                break;
            if (const auto* clip = std::get_if<engine::ClipCommand>(&commands[next_]))
                clip_ = clip->rect;  // the next part starts under it
            device_.ExecuteOne(list_, next_++);
        }
        device_.SetClip(std::nullopt);
        device_.drawingPicture_ = false;
        if (next_ == commands.size()) {
            pixels_ = device_.ReadPixels();
            done_ = true;
        }
        SDL_SetRenderTarget(renderer, nullptr);
        device_.SetViewport(frameViewport);
        if (done_) device_.pictureTarget_ = std::move(target_);  // the next picture's
        return done_;
    }

    engine::PixelBuffer TakePixels() override { return std::move(pixels_); }

private:
    SdlRenderDevice& device_;
    int width_, height_;
    engine::Color background_;
    const engine::DrawList& list_;
    TexturePtr target_;
    std::size_t next_ = 0;
    std::optional<engine::RectInt> clip_;
    bool done_ = false;
    engine::PixelBuffer pixels_;
};

TexturePtr SdlRenderDevice::TakePictureTarget(int width, int height) {
    int w = 0, h = 0;
    if (pictureTarget_) SDL_QueryTexture(pictureTarget_.get(), nullptr, nullptr, &w, &h);
    if (w == width && h == height) return std::move(pictureTarget_);
    pictureTarget_.reset();
    return TexturePtr(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        width, height));
}

std::unique_ptr<engine::PictureDrawing> SdlRenderDevice::StartPicture(
    int width, int height, engine::Color background, const engine::DrawList& list) {
    return std::make_unique<Picture>(*this, width, height, background, list);
}

}  // namespace platform
