#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"

namespace engine {

// A picture of its own that a device draws a part at a time (RenderDevice::StartPicture),
// so that no frame pays for all of it. The list it was started with and the device must
// outlive it; each part leaves the frame under way alone.
class PictureDrawing {
public:
    virtual ~PictureDrawing() = default;
    // Does the next part until `budget` is spent, at least one step of it: the commands
    // first, then reading the pixels back; true once the pixels are ready.
    virtual bool DrawSome(std::chrono::microseconds budget) = 0;
    // The finished picture, handed over once; empty when the device could not draw it.
    virtual PixelBuffer TakePixels() = 0;
};

// What the engine draws with. A backend owns every texture; callers hold handles.
// Coordinates are pixels of the viewport (the 9:16 play area), origin top-left, y down.
// A frame is Clear, any draws (or Execute), an optional ReadPixels, then Present.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Art by its path under the asset folder (PNG or SVG), loaded once: asking again gives
    // the same handle. A file that is missing or will not decode logs one error and gives
    // a handle that draws a magenta placeholder, so the fault shows without a crash.
    virtual TextureHandle LoadTexture(std::string_view assetPath) = 0;

    // A PNG the game wrote into the data folder, by its relative name there (never one
    // from outside input). A device keeps it only while it is drawn: ask again each frame
    // you draw it (a repeat is a lookup). A missing or broken file logs once and gives the
    // empty handle, which draws as a plain sheet; so does a device that keeps no pictures.
    virtual TextureHandle LoadDataPicture(std::string_view /*name*/) { return {}; }

    // The art at `assetPath` as pixels, rasterised `width` pixels wide (0: its authored
    // size), for work that needs a picture's shape rather than its texture. Empty when the
    // art cannot be read or the device keeps no art.
    virtual PixelBuffer ArtPixels(std::string_view /*assetPath*/, int /*width*/) { return {}; }

    // Gets the art at `assetPath` ready to be drawn `pixelWidth` pixels wide, without
    // waiting for it: a device that rasterises does it away from the frame. Nothing for a
    // device that draws no pixels.
    virtual void PrepareArt(std::string_view /*assetPath*/, float /*pixelWidth*/) {}

    // Gets the art `list` draws ready at the sizes it draws it, as PrepareArt does; true
    // once all of it is, so drawing the list rasterises nothing. Always true for a device
    // that draws no pixels.
    virtual bool ArtReadyFor(const DrawList& /*list*/) { return true; }

    // A texture's size as authored (an SVG's document size) in pixels; zero for the
    // empty handle and for a stale one.
    virtual Vec2 TextureSize(TextureHandle texture) const = 0;

    // A texture holding `text` in `style`; the same string and style are rasterised once.
    // Text textures unused for a while are dropped and their handles go stale, so ask
    // again each frame you draw one (a repeat is a lookup). Empty text gives the empty
    // handle.
    virtual TextureHandle RenderText(std::string_view text, const TextStyle& style) = 0;

    // The display language by its English name ("Japanese", "ChineseSimplified", ...). It
    // picks the regional forms of the characters Chinese, Japanese and Korean share. A
    // change drops every text texture, so their handles go stale.
    virtual void SetTextLanguage(std::string_view language) = 0;

    // The size of the drawing area in pixels.
    virtual Vec2 ViewportSize() const = 0;

    // Fills the whole viewport and lifts the clip.
    virtual void Clear(Color color) = 0;
    virtual void DrawQuad(const QuadCommand& quad) = 0;
    // Textured triangles; `indices` name entries of `vertices`.
    virtual void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // Limits later draws to `rect` of the viewport; no rect lifts the limit.
    virtual void SetClip(std::optional<RectInt> rect) = 0;
    // Shows the frame. Afterwards the frame's pixels are no longer readable.
    virtual void Present() = 0;
    // The viewport's pixels as drawn since Clear.
    virtual PixelBuffer ReadPixels() = 0;

    virtual const RenderStats& Stats() const = 0;

    // Starts drawing `list` into a `width` x `height` picture of its own over `background`;
    // none when the device cannot (the default).
    virtual std::unique_ptr<PictureDrawing> StartPicture(int width, int height, Color background,
                                                         const DrawList& list);
    // The whole picture at once; an empty buffer when the device cannot draw it.
    PixelBuffer DrawOffscreen(int width, int height, Color background, const DrawList& list);

    // Runs every command of `list` in order; the clip is lifted before and after.
    void Execute(const DrawList& list);
    // Runs the command at `index` of `list` alone.
    void ExecuteOne(const DrawList& list, std::size_t index);
};

}  // namespace engine
