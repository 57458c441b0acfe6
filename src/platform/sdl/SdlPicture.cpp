#include <algorithm>
#include <chrono>
#include <cstdint>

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
        const auto spent = [&] {
            return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) >=
                   budget;
        };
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
        const std::vector<engine::DrawCommand>& commands = list_.Commands();
        if (first || next_ < commands.size()) {
            if (first) device_.Clear(background_);
            device_.drawingPicture_ = true;
            device_.SetClip(clip_);
            // At least one command a part, except the first, which made and cleared the target.
            for (bool one = !first; next_ < commands.size(); one = false) {
                if (!one && spent()) break;
                if (const auto* clip = std::get_if<engine::ClipCommand>(&commands[next_]))
                    clip_ = clip->rect;  // the next part starts under it
                device_.ExecuteOne(list_, next_++);
            }
            device_.SetClip(std::nullopt);
            device_.drawingPicture_ = false;
            // The whole picture is handed to the driver now and read from the next part on,
            // so a driver that draws late does so with the frame, not while it is read.
            if (next_ == commands.size()) SDL_RenderFlush(renderer);
        } else {
            ReadRows(spent);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        device_.SetViewport(frameViewport);
        if (done_) device_.pictureTarget_ = std::move(target_);  // the next picture's
        return done_;
    }

    engine::PixelBuffer TakePixels() override { return std::move(pixels_); }

private:
    // Rows a part reads at least: reading a page-sized picture back at once is a frame's
    // worth of milliseconds on a driver that draws on the processor.
    static constexpr int kRowsRead = 128;

    // Reads bands of rows until `spent`, at least one; done after the last.
    template <class Spent>
    void ReadRows(const Spent& spent) {
        if (pixels_.rgba.empty()) {
            pixels_.width = width_;
            pixels_.height = height_;
            pixels_.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
        }
        for (bool one = true; row_ < height_; one = false) {
            if (!one && spent()) return;
            const SDL_Rect band{0, row_, width_, std::min(kRowsRead, height_ - row_)};
            std::uint8_t* into = pixels_.rgba.data() + static_cast<std::size_t>(row_) * width_ * 4;
            if (SDL_RenderReadPixels(device_.renderer_, &band, SDL_PIXELFORMAT_RGBA32, into,
                                     width_ * 4) != 0) {
                engine::Log::ErrorF("An off-screen picture could not be read back: {}",
                                    SDL_GetError());
                pixels_ = {};
                done_ = true;
                return;
            }
            row_ += band.h;
        }
        done_ = true;
    }

    SdlRenderDevice& device_;
    int width_, height_;
    engine::Color background_;
    const engine::DrawList& list_;
    TexturePtr target_;
    std::size_t next_ = 0;
    int row_ = 0;  // the first row not read back yet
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
