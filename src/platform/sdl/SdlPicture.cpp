#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/Log.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {
namespace {
// A picture's target, and the pixels read back from it, as the PixelBuffer holds them.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGBA32;
}  // namespace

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
            if (SDL_RenderReadPixels(device_.renderer_, &band, kPictureFormat, into, width_ * 4) !=
                0) {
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
    return TexturePtr(
        SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, width, height));
}

// A driver that draws on the processor (Mesa's) builds the code for each way of drawing
// into an off-screen texture the first time it is asked: some 40 ms, which the first win's
// picture, or the first art read back for a cut, paid on its frame. Tiny pictures are
// drawn every such way before the first frame instead, while the window opens: into a
// picture's target and into one like the art's own (kept copies, art read back).
void SdlRenderDevice::PrepareDrawingOffScreen() {
    // Art as it is made from its rasters, sampled as art is and as solid shapes are.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    if (pixels) SDL_FillRect(pixels.get(), nullptr, 0x80FF8040u);
    TexturePtr art = MakeTexture(pixels.get(), artScale_);
    Uint32 artFormat = 0;
    if (!art || SDL_QueryTexture(art.get(), &artFormat, nullptr, nullptr, nullptr) != 0) return;
    const SDL_FRect all{0, 0, 8, 8};
    const SDL_Vertex corners[3] = {{{0, 0}, {255, 255, 255, 200}, {0, 0}},
                                   {{8, 0}, {255, 255, 255, 200}, {1, 0}},
                                   {{0, 8}, {255, 255, 255, 200}, {0, 1}}};
    for (Uint32 format : {kPictureFormat, artFormat}) {
        TexturePtr target(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, 8, 8));
        if (!target || SDL_SetRenderTarget(renderer_, target.get()) != 0) continue;
        SDL_RenderClear(renderer_);
        for (int way = 0; way < 4; ++way) {
            const SDL_BlendMode blend = way % 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            SDL_SetTextureScaleMode(art.get(), way < 2 ? artScale_ : SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(art.get(), blend);
            SDL_SetTextureColorMod(art.get(), 250, 240, 230);
            SDL_SetTextureAlphaMod(art.get(), 200);
            SDL_RenderCopyF(renderer_, art.get(), nullptr, &all);
            SDL_RenderCopyExF(renderer_, art.get(), nullptr, &all, 10, nullptr,
                              SDL_FLIP_HORIZONTAL);
            SDL_RenderGeometry(renderer_, art.get(), corners, 3, nullptr, 0);
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_RenderFillRectF(renderer_, &all);
        }
        SDL_RenderFlush(renderer_);
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        for (Uint32 read : {kPictureFormat, Uint32{SDL_PIXELFORMAT_ARGB8888}})
            SDL_RenderReadPixels(renderer_, &one, read, &pixel, 4);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
}

std::unique_ptr<engine::PictureDrawing> SdlRenderDevice::StartPicture(
    int width, int height, engine::Color background, const engine::DrawList& list) {
    return std::make_unique<Picture>(*this, width, height, background, list);
}

}  // namespace platform
