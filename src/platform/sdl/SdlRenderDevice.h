#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/DataWriter.h"
#include "engine/render/RenderDevice.h"
#include "platform/sdl/ArtCopies.h"
#include "platform/sdl/ArtWorker.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/RasterPixels.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

// The render device over an SDL_Renderer, shared by the window and the headless backend
// so both produce the same pixels.
// - Rectangles are one SDL_RenderCopy(Ex) each, an upright solid one (or one of flat
//   opaque art) a fill; only DrawGeometry uses triangles. Fully transparent and off-screen
//   rectangles are skipped before SDL sees them; fully opaque art drawn upright and
//   untinted in alpha is copied without blending. On the software renderer, art drawn at
//   another size than its raster, or turned, is copied 1:1 from a copy drawn so and kept
//   while it stands still (ArtCopies). Drawing into a surface of its own (headless),
//   translucent fills, tinted or translucent kept copies and textured triangles take our
//   own loops (SoftwareDraw), several times faster than SDL's for the same pixels.
// - PNG through SDL_image; a picture of the data folder is read and decoded on the worker,
//   without size and drawing nothing until it is taken in at a later Clear. SVG is measured
//   from its root element at load and rasterised on a worker thread at the size it is drawn (in
//   size buckets), ahead of time when asked through PrepareArt. Drawn larger, it keeps its raster
//   until the larger one is ready; art nobody prepared is rasterised on the frame that first draws
//   it, and an off-screen picture, which is kept, rasterises what it needs at once. A picture is
//   drawn into a target texture of its own a few commands at a time.
// - Text through SDL_ttf with a font chain per style; one texture per string and style,
//   dropped once unused for a while.
// - A missing or broken file logs once and draws as a magenta checker.
// - Textures sample linearly, except on the software renderer (nearest: see the constructor).
class SdlRenderDevice : public engine::RenderDevice {
public:
    // Draws with `renderer`, which must outlive the device. Art paths resolve under
    // `assetRoot` and may not leave it.
    SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path assetRoot);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    engine::TextureHandle LoadTexture(std::string_view assetPath) override;
    engine::TextureHandle LoadDataPicture(std::string_view name) override;
    engine::Vec2 TextureSize(engine::TextureHandle texture) const override;
    engine::PixelBuffer ArtPixels(std::string_view assetPath, int width) override;
    void PrepareArt(std::string_view assetPath, float pixelWidth) override;
    bool ArtReadyFor(const engine::DrawList& list) override;
    engine::TextureHandle RenderText(std::string_view text,
                                     const engine::TextStyle& style) override;
    void SetTextLanguage(std::string_view language) override;
    engine::Vec2 ViewportSize() const override;
    void Clear(engine::Color color) override;
    void DrawQuad(const engine::QuadCommand& quad) override;
    void DrawGeometry(engine::TextureHandle texture, std::span<const engine::Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<engine::RectInt> rect) override;
    void Present() override;
    engine::PixelBuffer ReadPixels() override;
    std::unique_ptr<engine::PictureDrawing> StartPicture(int width, int height,
                                                         engine::Color background,
                                                         const engine::DrawList& list) override;
    const engine::RenderStats& Stats() const override { return stats_; }

    // Places the drawing area inside the renderer's output (the window letterboxes).
    void SetViewport(const engine::RectInt& viewport);
    // The size of the raster behind `texture` right now; zero for a stale handle and for
    // art not rasterised yet.
    engine::Vec2 RasterSize(engine::TextureHandle texture) const;
    // Waits for every raster and picture asked of the worker and takes them in
    // (screenshots, tests).
    void WaitForArt();
    FontLibrary& fonts() { return fonts_; }

protected:
    // The 32-bit ARGB surface the software renderer draws into, which our own loops may
    // then draw into too; it must outlive the device.
    void DrawOwnLoopsInto(SDL_Surface* surface);

private:
    class Picture;  // SdlPicture.cpp

    struct Slot {
        TexturePtr texture;  // none yet for vector art not rasterised
        engine::Vec2 native;
        std::shared_ptr<const std::string> svg;  // a vector file's source, to rasterise again
        engine::DataWriter::MakeFn picture;      // reads a data folder picture the worker decodes
        std::string path;           // vector art's file or a picture's name, for its error lines
        int requested = 0;          // widest raster asked of the worker
        int urgentlyRequested = 0;  // widest asked ahead of prepared art
        int rasterLimit = 0;        // widest raster that could be made; 0: not yet known
        bool opaque = false;        // the raster hides what is below: copied without blending
        std::optional<SDL_Color> uniform;  // a flat opaque raster: drawn upright as a fill
        std::uint64_t rasterId = 0;        // names the texture's pixels; a new raster, a new id
        std::uint32_t generation = 1;
        std::int64_t lastUsed = 0;
        std::string textKey;  // set on text textures, which may be evicted
    };

    engine::TextureHandle Load(const std::string& assetPath);
    engine::TextureHandle NewSlot(TexturePtr texture, engine::Vec2 native);
    Slot* Find(engine::TextureHandle texture);
    const Slot* Find(engine::TextureHandle texture) const;
    TexturePtr MakeTexture(SDL_Surface* surface, SDL_ScaleMode scale);
    // Gives `slot` a new raster and what is known of its pixels.
    void SetRaster(Slot& slot, TexturePtr texture, bool opaque = false,
                   std::optional<SDL_Color> uniform = std::nullopt);
    // True when our own loops may draw now: into a surface of our own, not another target.
    bool DrawsOwnLoops() const;
    // The pixels our own loops draw into, with what SDL has queued drawn first.
    PixelTarget OwnTarget();
    // Fills the upright `dest` with `color`, blending unless it is opaque.
    void Fill(const SDL_FRect& dest, SDL_Color color);
    // The texture to copy upright `quad` from, given the `part` of `slot`'s raster it
    // shows (null: all): on the software renderer, when the copy would scale, a kept copy
    // at the drawn size, and `part` becomes null and `*kept` its key; the raster itself
    // otherwise.
    SDL_Texture* CopySource(const engine::QuadCommand& quad, const Slot& slot,
                            const SDL_Rect*& part, std::optional<ArtCopies::Key>* kept);
    // Blends the kept copy for `key` 1:1 at (x, y) in `tint` with our own loop where SDL's
    // blitter is slow (a tinted or translucent copy); false when SDL is to draw it.
    bool DrawOwnCopy(const ArtCopies::Key& key, int x, int y, SDL_Color tint);
    // Draws turned or flipped `quad` from a kept copy of `slot`'s `part` drawn so, on the
    // software renderer; false when there is none (yet) and the quad is drawn directly.
    bool DrawTurnedCopy(const engine::QuadCommand& quad, const Slot& slot, const SDL_Rect* part,
                        SDL_Color tint);
    // The raster width vector art needs to be drawn `pixelWidth` wide: its bucket, within
    // the texture limit and what has been made before.
    int RasterWidthFor(const Slot& slot, float pixelWidth) const;
    // The width vector art needs to draw `quad` sharp; none when it shows nothing of it.
    static std::optional<float> QuadRasterWidth(const Slot& slot, const engine::QuadCommand& quad);
    static float GeometryRasterWidth(const Slot& slot, std::span<const engine::Vertex> vertices,
                                     std::span<const int> indices);
    // True when `slot` has a raster for `pixelWidth`; otherwise asks the worker for one,
    // ahead of art merely prepared when `urgent`.
    bool AskRaster(engine::TextureHandle h, Slot& slot, float pixelWidth, bool urgent = false);
    // Asks for an SVG raster at least `pixelWidth` wide. Art with none yet is rasterised
    // at once; a wider one comes from the worker while the narrower one keeps drawing.
    // Inside a picture, a data folder picture still on the worker is decoded at once.
    void EnsureRaster(engine::TextureHandle h, Slot& slot, float pixelWidth);
    void RasterizeNow(Slot& slot, int width);
    // True when no pixel of `quad` can land in the viewport.
    bool OffScreen(const engine::QuadCommand& quad) const;
    static void LogBrokenPicture(const std::string& name);
    // Gives a picture the worker decoded its texture; one that would not decode is let go,
    // logged and known not to load.
    void TakePicture(Slot& slot, SurfacePtr surface, bool opaque, std::optional<SDL_Color> uniform);
    // Makes textures of the rasters and pictures the worker has finished.
    void TakeFinishedArt();
    // Drops the text textures `drop` picks; their handles go stale.
    template <class Pred>
    void DropText(Pred drop);
    void EvictUnusedText();
    // Lets go of the pictures of the data folder no frame has drawn for a while.
    void EvictIdlePictures();
    // A target texture for a picture: the kept one when it has this size, else a new one.
    TexturePtr TakePictureTarget(int width, int height);
    void PrepareDrawingOffScreen();
    // Frees a slot; its handles go stale.
    void FreeSlot(std::uint32_t index);

    SDL_Renderer* renderer_;
    std::filesystem::path assetRoot_;
    FontLibrary fonts_;
    std::vector<Slot> slots_;  // slot 0 stands for the empty handle
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, engine::TextureHandle> byPath_;
    std::unordered_map<std::string, engine::TextureHandle> byText_;
    std::unordered_map<std::string, engine::TextureHandle> byPicture_;  // data folder names
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> splitIndices_;  // scratch_'s triangles, halved for SDL's software filler
    TexturePtr white_;
    engine::TextureHandle placeholder_;
    engine::RectInt viewport_;
    std::optional<engine::RectInt> clip_;
    SDL_Surface* ownTarget_ = nullptr;  // not owned: the canvas the renderer draws into
    int maxTextureSize_ = 4096;
    SDL_ScaleMode artScale_ = SDL_ScaleModeLinear;
    bool software_ = false;
    std::uint64_t rasters_ = 0;
    std::int64_t frame_ = 0;
    engine::RenderStats stats_;
    bool drawingPicture_ = false;  // inside a part of a Picture
    // The last picture's target, kept for the next: pictures of pages share one size, and a
    // new page-sized texture costs a frame milliseconds in fresh memory.
    TexturePtr pictureTarget_;
    ArtCopies copies_;
    RasterPixels rasterPixels_;  // what our own triangles sample
    ArtWorker worker_;           // last: stops before the slots its results go to
};

}  // namespace platform
