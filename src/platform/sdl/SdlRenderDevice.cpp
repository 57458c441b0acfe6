/*
 * Draws the engine's quads, triangles and text through an SDL renderer and owns the textures
 * behind them, in a table of slots reached by handles that carry a generation. SVG art is only
 * measured when loaded and rasterised later at the width it is drawn, on a worker or, when there
 * is nothing to show yet, on the spot; pictures of the data folder come from the same worker. On a
 * software renderer some draws go through kept scaled or turned copies, or through pixel loops
 * that write straight into the target surface. Clear takes in finished art before the draws, and
 * Present advances frame_, the clock by which idle textures are dropped.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "engine/render/SizeBucket.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SoftwareDraw.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/sdl/TextRasterizer.h"
#include "platform/sdl/TriangleSplit.h"

namespace platform {
namespace {

using engine::Color;
using engine::TextureHandle;
using engine::Vec2;

// Text textures beyond this many are dropped once unused for kTextIdleFrames.
constexpr std::size_t kTextKeep = 256;
constexpr std::int64_t kTextIdleFrames = 120;
// The checker is 8 pixels a side but reports a native size of 64, so a placeholder drawn at its
// own size shows each pixel 8 times as large.
constexpr int kPlaceholderCells = 8;
constexpr float kPlaceholderSize = 64;
// A picture of the data folder is let go once no frame has drawn it for this long.
constexpr std::int64_t kPictureIdleFrames = 120;

// Values outside 0 to 1 are clamped before rounding, so 1.5 gives 255 rather than wrapping round;
// 0.5 gives 127.5 and rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// A raster drawn into a kept copy: its pixels as they are, untinted and unblended.
void DrawAsItIs(SDL_Texture* texture) {
    // These settings stay on the texture after the copy is made, so whoever draws it next has to
    // set its own blending and tint, as DrawQuad and DrawGeometry do.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Only the path's extension is lowered, so `wanted` must be given in lower case and with its dot.
bool HasExtension(const std::filesystem::path& p, std::string_view wanted) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == wanted;
}

bool IsSvgPath(const std::filesystem::path& p) {
    return HasExtension(p, ".svg");
}

// Packs a handle into one number for the worker, the slot in the upper half: slot 3 of generation
// 2 becomes 0x300000002. As the generation travels along, a result that arrives after its slot was
// freed no longer finds it.
std::uint64_t ArtKey(TextureHandle h) {
    return (std::uint64_t{h.slot} << 32) | h.generation;
}

TextureHandle HandleOf(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

// A magenta and black checker: loud enough that missing art is noticed in any scene.
SurfacePtr CheckerSurface() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderCells, kPlaceholderCells, 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    auto* px = static_cast<Uint32*>(s->pixels);
    // The pitch counts bytes, hence the division by 4 for 32-bit pixels. Halving x and y makes
    // squares two pixels wide: (0,0) and (1,1) give 0 and are magenta, (2,0) gives 1 and is black.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px[y * (s->pitch / 4) + x] = ((x / 2 + y / 2) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    return s;
}

// One white texel, which a tint turns into any solid colour. It stands in for the art when an
// untextured quad cannot be drawn as a fill.
SurfacePtr WhiteSurface() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
    return s;
}

// Tells kept texts apart. The colour goes in as its four bytes, so colours that round to the same
// bytes share a texture, and the separator keeps neighbouring fields from running into each other.
std::string TextKey(std::string_view text, const engine::TextStyle& s) {
    SDL_Color c = ToSdl(s.color);
    return fmt::format("{}\x1f{}\x1f{}\x1f{:02x}{:02x}{:02x}{:02x}\x1f{}\x1f{}", text, s.fontSet,
                       s.pixelSize, c.r, c.g, c.b, c.a, s.wrapWidth, static_cast<int>(s.align));
}

}  // namespace

// The table starts with slot 0 already there and not on the free list, so NewSlot hands out
// indexes from 1. Software_ and artScale_ are settled before the placeholder is made and
// off-screen drawing is prepared, as both use the scale mode or depend on the renderer's kind.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : renderer_(renderer),
      assetRoot_(std::move(assetRoot)),
      slots_(1),
      copies_(renderer),
      rasterPixels_(renderer) {
    // Zeroed first: if the query fails, the flags read as not software and the built-in size limit
    // stays.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        maxTextureSize_ =
            std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
    // Art is rasterised at the size it is drawn, so most copies are 1:1 and nearest
    // sampling loses little; in software it makes turned sprites about four times cheaper.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) artScale_ = SDL_ScaleModeNearest;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = {0, 0, w, h};
    // The surface is freed at the end of this statement; the texture has its own copy of the
    // pixels.
    white_ = MakeTexture(WhiteSurface().get(), SDL_ScaleModeNearest);
    SurfacePtr checker = CheckerSurface();
    placeholder_ = NewSlot(MakeTexture(checker.get(), SDL_ScaleModeNearest),
                           {kPlaceholderSize, kPlaceholderSize});
    if (!software_) PrepareDrawingOffScreen();
}

SdlRenderDevice::~SdlRenderDevice() = default;

// Turns the pixel loops on for a software renderer whose surface has the one format they write and
// needs no locking; with anything else, null included, they are off and SDL draws it all. The
// surface is borrowed, so it has to live until another call replaces it.
void SdlRenderDevice::DrawOwnLoopsInto(SDL_Surface* surface) {
    const bool fits = software_ && surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                      !SDL_MUSTLOCK(surface);
    ownTarget_ = fits ? surface : nullptr;
}

// Off while a picture is drawn: the renderer then points at a texture of the picture's, and the
// loops would write into the frame's surface instead.
bool SdlRenderDevice::DrawsOwnLoops() const {
    return ownTarget_ && !drawingPicture_;
}

// Describes the surface to the pixel loops in whole-surface coordinates. To be fetched anew for
// each draw, since it flushes SDL's queue to keep the drawing order and takes the clip and
// viewport of the moment.
PixelTarget SdlRenderDevice::OwnTarget() {
    SDL_RenderFlush(renderer_);  // what SDL has queued lands first
    // As SDL clips: the clip rectangle within the viewport's origin, else the viewport.
    SDL_Rect clip{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    // The clip is relative to the viewport: with the viewport at x 100, a clip at x 10 starts at
    // 110 on the surface.
    if (clip_) clip = {viewport_.x + clip_->x, viewport_.y + clip_->y, clip_->w, clip_->h};
    const SDL_Rect whole{0, 0, ownTarget_->w, ownTarget_->h};
    PixelTarget target{static_cast<std::uint32_t*>(ownTarget_->pixels), ownTarget_->pitch / 4, {}};
    // SDL may leave a rectangle of negative size when the two do not meet, so that case is set to
    // an empty one.
    if (!SDL_IntersectRect(&clip, &whole, &target.clip)) target.clip = {};
    return target;
}

// Uploads a surface; the surface stays the caller's. A null surface gives a null texture without a
// log line, so a failed decode can be passed straight in and reported by the caller, who knows the
// name.
TexturePtr SdlRenderDevice::MakeTexture(SDL_Surface* surface, SDL_ScaleMode scale) {
    if (!surface) return nullptr;
    TexturePtr t(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!t) {
        engine::Log::ErrorF("Texture of {}x{} could not be made: {}", surface->w, surface->h,
                            SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), scale);
    return t;
}

// The way a slot's pixels are replaced, with what is known about them. Each raster gets an id not
// used before, and the kept copies and read-back pixels are looked up by it, so those of the old
// raster no longer match. Opaque and uniform must describe the new pixels, or draws would skip
// blending or become fills wrongly.
void SdlRenderDevice::SetRaster(Slot& slot, TexturePtr texture, bool opaque,
                                std::optional<SDL_Color> uniform) {
    slot.texture = std::move(texture);
    slot.rasterId = ++rasters_;
    slot.opaque = opaque;
    slot.uniform = uniform;
}

// Reuses a freed slot before growing the table. Growing moves the slots, so a Slot pointer or
// reference taken before this call must not be used after it.
TextureHandle SdlRenderDevice::NewSlot(TexturePtr texture, Vec2 native) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    SetRaster(s, std::move(texture));
    s.native = native;
    // Counts as used now, so the idle checks start from its making.
    s.lastUsed = frame_;
    return {index, s.generation};
}

SdlRenderDevice::Slot* SdlRenderDevice::Find(TextureHandle h) {
    return const_cast<Slot*>(std::as_const(*this).Find(h));
}

const SdlRenderDevice::Slot* SdlRenderDevice::Find(TextureHandle h) const {
    if (!h || h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    // A slot is live with a raster, with SVG source not rasterised yet, or with a picture still
    // loading, so callers must check the texture separately. A freed slot has a higher generation,
    // which makes old handles give null.
    return s.generation == h.generation && (s.texture || s.svg || s.picture) ? &s : nullptr;
}

// Keeps the answer for the path as it was given, the placeholder included, so a missing file is
// read and logged once and not on every call.
TextureHandle SdlRenderDevice::LoadTexture(std::string_view assetPath) {
    std::string key(assetPath);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    TextureHandle h = Load(key);
    byPath_.emplace(std::move(key), h);
    return h;
}

TextureHandle SdlRenderDevice::Load(const std::string& assetPath) {
    auto fail = [&](std::string_view why) {
        engine::Log::ErrorF("Texture '{}' could not be loaded ({}); drawing a placeholder",
                            assetPath, why);
        return placeholder_;
    };
    // Normalising first brings hidden steps upwards to the front: "a/../../b" becomes "../b" and
    // is refused, while "a/../b" becomes "b" and passes.
    std::filesystem::path rel = std::filesystem::path(assetPath).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..")
        return fail("the path leaves the asset folder");
    std::optional<std::string> bytes = engine::ReadWholeFile(assetRoot_ / rel);
    if (!bytes) return fail("file missing or unreadable");
    bool svg = IsSvgPath(rel);
    if (svg)
        if (std::optional<Vec2> size = SvgDocumentSize(*bytes)) {
            // Measured, not drawn: the raster waits until someone prepares or draws it.
            TextureHandle h = NewSlot(nullptr, *size);
            slots_[h.slot].svg = std::make_shared<const std::string>(std::move(*bytes));
            slots_[h.slot].path = assetPath;
            return h;
        }
    SurfacePtr surface;
    // Reached by an SVG whose document size could not be read: it is drawn once now, and the size
    // of that raster becomes its native size.
    if (svg) {
        surface = RasterizeSvg(*bytes, 0);
    } else {
        surface = DecodePicture(*bytes);
    }
    surface = AsScreenPixels(std::move(surface));
    ++stats_.imageRasterisations;
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return fail(
            fmt::format("not a readable {} image: {}", svg ? "SVG" : "PNG", IMG_GetError()));
    TexturePtr texture = MakeTexture(surface.get(), artScale_);
    if (!texture) return fail("no texture memory");
    TextureHandle h = NewSlot(std::move(texture), Vec2(surface->w, surface->h));
    // NewSlot stored the raster without these, so they are filled in from the surface while it
    // still exists.
    slots_[h.slot].opaque = FullyOpaque(surface.get());
    slots_[h.slot].uniform = UniformColor(surface.get());
    if (svg) {
        // The source is kept so that a wider raster can be made later. It is shared, as the worker
        // may still be reading it after the slot is gone.
        slots_[h.slot].svg = std::make_shared<const std::string>(std::move(*bytes));
        slots_[h.slot].path = assetPath;
    }
    return h;
}

// Gives a handle at once and loads in the background. A name maps to a live slot, to an empty
// handle when it is known not to load, or to nothing yet; a handle whose slot has gone is loaded
// anew.
TextureHandle SdlRenderDevice::LoadDataPicture(std::string_view name) {
    std::string key(name);
    if (auto it = byPicture_.find(key); it != byPicture_.end()) {
        if (Slot* s = Find(it->second)) {
            // Asking counts as use, so a picture that is asked for but not drawn is not let go.
            s->lastUsed = frame_;
            return it->second;
        }
        if (!it->second) return {};  // known not to load: not read again
    }
    // Only pictures: no name can make the device read anything but a PNG in the folder.
    // Through the writer: a picture kept a moment ago shows before it is on disk.
    std::optional<std::filesystem::path> path =
        HasExtension(key, ".png") ? engine::DataPath(key) : std::nullopt;
    // Null for a name that is not a PNG as well as for one DataPath turns down; both are logged
    // and remembered as broken just below.
    engine::DataWriter::MakeFn read =
        path ? engine::DataWriter::Global().ReadLater(*path) : nullptr;
    if (!read) {
        LogBrokenPicture(key);
        return byPicture_[key] = TextureHandle{};
    }
    // Read and decoded on the worker, as the file may be on a busy disk or still to be made
    // by the writer: until it is taken in, the picture has no size and draws nothing.
    TextureHandle h = NewSlot(nullptr, {});
    // Taken after NewSlot, which may have moved the table. While slot.picture is set the slot
    // counts as loading; TakePicture clears it.
    Slot& slot = slots_[h.slot];
    slot.picture = std::move(read);
    slot.path = key;
    worker_.Request({.key = ArtKey(h), .width = 0, .urgent = true, .picture = slot.picture});
    return byPicture_[key] = h;
}

void SdlRenderDevice::LogBrokenPicture(const std::string& name) {
    engine::Log::ErrorF(
        "Picture '{}' of the data folder could not be loaded; drawing a plain sheet", name);
}

// Ends the loading of a data picture, with the worker's surface or one decoded on the spot. On
// failure the slot is freed, so the caller must look at its texture again before drawing.
void SdlRenderDevice::TakePicture(Slot& slot, SurfacePtr surface, bool opaque,
                                  std::optional<SDL_Color> uniform) {
    slot.picture = nullptr;
    TexturePtr texture = surface && surface->w > 0 && surface->h > 0
                             ? MakeTexture(surface.get(), artScale_)
                             : nullptr;
    if (!texture) {
        // Known not to load: not read again while the name is asked for.
        LogBrokenPicture(slot.path);
        // The index comes from the slot's place in the table. The name is marked before FreeSlot,
        // which resets the slot and its path.
        std::uint32_t index = static_cast<std::uint32_t>(&slot - slots_.data());
        byPicture_[slot.path] = TextureHandle{};
        FreeSlot(index);
        return;
    }
    ++stats_.imageRasterisations;
    // Until now the native size was zero; only from here on does TextureSize give the picture's
    // real one.
    slot.native = Vec2(surface->w, surface->h);
    SetRaster(slot, std::move(texture), opaque, uniform);
}

// Reads a piece of art from its file into plain RGBA, apart from the slots and the renderer. The
// width applies to SVG only; another picture keeps its own size. An empty buffer means that some
// step failed.
engine::PixelBuffer SdlRenderDevice::ArtPixels(std::string_view assetPath, int width) {
    std::filesystem::path rel = std::filesystem::path(assetPath).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return {};
    std::optional<std::string> bytes = engine::ReadWholeFile(assetRoot_ / rel);
    if (!bytes) return {};
    SurfacePtr surface;
    if (IsSvgPath(rel)) {
        surface = RasterizeSvg(*bytes, std::max(0, width));
    } else {
        surface = DecodePicture(*bytes);
    }
    if (!surface) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {};
    engine::PixelBuffer out{rgba->w, rgba->h, {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // Copied row by row, since the surface may pad its rows and the result has none: at width 3 a
    // row of the result is 12 bytes, whatever the pitch.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
            std::size_t(out.width) * 4, out.rgba.begin() + std::ptrdiff_t(y) * out.width * 4);
    SDL_UnlockSurface(rgba.get());
    return out;
}

// The size in the art's own units, which stays the same when a wider raster replaces the old one.
// Zero for a stale handle or a picture still loading.
Vec2 SdlRenderDevice::TextureSize(TextureHandle texture) const {
    const Slot* s = Find(texture);
    return s ? s->native : Vec2{};
}

// The size of the pixels held right now: zero while an SVG has only been measured, and possibly
// larger or smaller than the native size later.
Vec2 SdlRenderDevice::RasterSize(TextureHandle texture) const {
    const Slot* s = Find(texture);
    int w = 0, h = 0;
    if (s && s->texture) SDL_QueryTexture(s->texture.get(), nullptr, nullptr, &w, &h);
    return Vec2(w, h);
}

// How wide a raster of the whole art must be for the drawn part to have a pixel for each screen
// pixel. With native 200x100, a 50x50 part drawn at 100x150 needs 400 by its width and 150 * 100 /
// 50 * 2 = 600 by its height, so 600. Nothing for a part without area, which is also what a
// picture still loading gives when no part is named.
std::optional<float> SdlRenderDevice::QuadRasterWidth(const Slot& slot,
                                                      const engine::QuadCommand& quad) {
    engine::Rect part = quad.source.value_or(engine::Rect{0, 0, slot.native.x, slot.native.y});
    if (part.Empty()) return std::nullopt;
    return std::max(quad.dest.w * slot.native.x / part.w,
                    quad.dest.h * slot.native.y / part.h * slot.native.x / slot.native.y);
}

float SdlRenderDevice::GeometryRasterWidth(const Slot& slot,
                                           std::span<const engine::Vertex> vertices,
                                           std::span<const int> indices) {
    // How far each triangle stretches a texel of the art's own size on screen, the most
    // stretched way. A triangle less than a texel thick in the art says nothing: a sliver
    // left along an earlier cut would otherwise ask for the largest raster there is.
    float most = 0;
    // Whole triples only; one or two indices left at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const engine::Vertex* v[3];
        bool named = true;
        for (int k = 0; k < 3; ++k) {
            const int at = indices[i + k];
            // Once an index is out of range `named` stays false and the triangle is skipped, so no
            // vertex outside the span is read.
            named = named && at >= 0 && static_cast<std::size_t>(at) < vertices.size();
            if (named) v[k] = &vertices[static_cast<std::size_t>(at)];
        }
        if (!named) continue;
        // Two edges of the triangle in the art's own texels, as the columns of a 2x2 matrix.
        const float t00 = (v[1]->uv.x - v[0]->uv.x) * slot.native.x;
        const float t01 = (v[2]->uv.x - v[0]->uv.x) * slot.native.x;
        const float t10 = (v[1]->uv.y - v[0]->uv.y) * slot.native.y;
        const float t11 = (v[2]->uv.y - v[0]->uv.y) * slot.native.y;
        // Twice the triangle's area, with a sign for its winding.
        const float det = t00 * t11 - t01 * t10;
        const float longest =
            std::sqrt(std::max({t00 * t00 + t10 * t10, t01 * t01 + t11 * t11,
                                (t01 - t00) * (t01 - t00) + (t11 - t10) * (t11 - t10)}));
        // Twice the area divided by the longest side is the triangle's thickness, so this asks for
        // at least one texel. Edges (10,0) and (0,10) give 100 against 14.1 and pass; (10,0) and
        // (0,0.5) give 5 against about 10 and do not. Written as a negated comparison, it also
        // skips values that are not numbers.
        if (!std::isfinite(det) || !(std::abs(det) >= longest)) continue;  // under a texel
        // The screen edges times the inverse of the art's edges.
        const float e00 = v[1]->position.x - v[0]->position.x;
        const float e01 = v[2]->position.x - v[0]->position.x;
        const float e10 = v[1]->position.y - v[0]->position.y;
        const float e11 = v[2]->position.y - v[0]->position.y;
        const float m00 = (e00 * t11 - e01 * t10) / det, m01 = (e01 * t00 - e00 * t01) / det;
        const float m10 = (e10 * t11 - e11 * t10) / det, m11 = (e11 * t00 - e10 * t01) / det;
        // With the sum of squares and the determinant, the larger stretch follows without finding
        // its direction. A map that stretches by 3 across and 2 down has sum 13 and area 6; the
        // inner root is 5, and (13 + 5) / 2 = 9 gives 3.
        const float sum = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
        const float area = m00 * m11 - m01 * m10;
        const float stretch =
            std::sqrt((sum + std::sqrt(std::max(0.f, sum * sum - 4 * area * area))) / 2);
        // A triangle whose three texture points coincide passes the thickness test as 0 >= 0, and
        // dividing by its zero area gives no finite number; it is left out here.
        if (std::isfinite(stretch)) most = std::max(most, stretch);
    }
    // If no triangle told anything, the art's native width is asked for.
    return most > 0 ? most * slot.native.x : slot.native.x;
}

// Turns a wished width into the one to rasterise: at least 1, rounded to a size bucket so that
// small changes of size share a raster, and within the limits.
int SdlRenderDevice::RasterWidthFor(const Slot& slot, float pixelWidth) const {
    // The longer side is what runs into the texture limit.
    float aspect = slot.native.y / slot.native.x;
    // Tall art is limited by its height. With a texture limit of 4096, art of 100x400 has aspect 4
    // and may be 1024 wide, which makes it 4096 high.
    int limit = aspect > 1 ? static_cast<int>(maxTextureSize_ / aspect) : maxTextureSize_;
    if (slot.rasterLimit > 0) limit = std::min(limit, slot.rasterLimit);
    float clamped = std::isfinite(pixelWidth) ? std::clamp(pixelWidth, 1.f, float(limit)) : 1.f;
    // Limited again, as the bucket may lie above the limit.
    return std::min(engine::SizeBucket(static_cast<int>(std::ceil(clamped))), limit);
}

// Called before a textured draw to see that there is something fitting to draw. A raster only
// grows: one wider than needed is kept. The slot may still have no texture afterwards, as with a
// picture on its way, so callers check.
void SdlRenderDevice::EnsureRaster(TextureHandle h, Slot& slot, float pixelWidth) {
    if (slot.picture && drawingPicture_) {
        // A kept picture shows the picture rather than the sheet under it.
        const std::optional<std::string> file = slot.picture();
        SurfacePtr surface = AsScreenPixels(file ? DecodeKeptPicture(*file) : nullptr);
        const bool opaque = FullyOpaque(surface.get());
        const std::optional<SDL_Color> uniform = UniformColor(surface.get());
        // May free the slot when the picture is broken. The table keeps its size, so the caller's
        // pointer still reaches the slot and finds no texture in it.
        TakePicture(slot, std::move(surface), opaque, uniform);
        return;
    }
    if (!slot.svg) return;
    int want = RasterWidthFor(slot, pixelWidth);
    int have = 0;
    if (slot.texture) SDL_QueryTexture(slot.texture.get(), nullptr, nullptr, &have, nullptr);
    if (want <= have) return;
    // A picture is kept, so it waits for sharp art rather than showing a smaller raster.
    if (have == 0 || drawingPicture_) {
        ++stats_.rastersOnDraw;
        RasterizeNow(slot, want);
        return;
    }
    // Keeps the same wish from being sent each frame. With 128 px on hand and 256 wanted, the
    // first draw asks, and the following ones show the 128 until the worker's raster is taken in.
    if (want <= slot.requested) return;
    slot.requested = want;
    worker_.Request({ArtKey(h), slot.svg, want});
}

// Rasterises on the calling thread, which holds up the frame; meant for art that has nothing to
// show or that goes into a kept picture.
void SdlRenderDevice::RasterizeNow(Slot& slot, int width) {
    ++stats_.imageRasterisations;
    SurfacePtr surface = AsScreenPixels(RasterizeSvg(*slot.svg, width));
    if (TexturePtr t = MakeTexture(surface.get(), artScale_)) {
        SetRaster(slot, std::move(t), FullyOpaque(surface.get()), UniformColor(surface.get()));
        return;
    }
    // Nothing to draw with at all: show the fault as missing art does.
    engine::Log::ErrorF("Texture '{}' could not be rasterised at {} px ({}); drawing a placeholder",
                        slot.path, width, IMG_GetError());
    SetRaster(slot, MakeTexture(CheckerSurface().get(), SDL_ScaleModeNearest));
    // Without its source the slot counts as finished art, so EnsureRaster does not try again. The
    // checker is drawn at the art's native size, which is left as it was.
    slot.svg.reset();
}

// True if the raster is already wide enough; otherwise makes sure the worker has been asked and
// gives false. It does not rasterise here. The slot must have SVG source.
bool SdlRenderDevice::AskRaster(TextureHandle h, Slot& slot, float pixelWidth, bool urgent) {
    int want = RasterWidthFor(slot, pixelWidth);
    int have = 0;
    if (slot.texture) SDL_QueryTexture(slot.texture.get(), nullptr, nullptr, &have, nullptr);
    if (want <= have) return true;
    // Asked again when urgent: a raster merely prepared may still wait behind others.
    if (want > slot.requested || (urgent && want > slot.urgentlyRequested)) {
        slot.requested = std::max(slot.requested, want);
        // Kept apart from `requested`: after 512 was prepared, the first urgent wish for 512 is
        // sent again and a second one is not.
        if (urgent) slot.urgentlyRequested = want;
        worker_.Request({ArtKey(h), slot.svg, want, urgent});
    }
    return false;
}

// Only asks the worker, without urgency, so that the art is likely there by its first draw; art
// without SVG source was made while loading.
void SdlRenderDevice::PrepareArt(std::string_view assetPath, float pixelWidth) {
    TextureHandle h = LoadTexture(assetPath);
    if (Slot* s = Find(h); s && s->svg) AskRaster(h, *s, pixelWidth);
}

// Tells whether the list could be drawn now with its art at full sharpness, and asks urgently for
// what is missing. Meant to be called again until it gives true. Commands whose handle is stale do
// not hold it back, as nothing would be drawn for them.
bool SdlRenderDevice::ArtReadyFor(const engine::DrawList& list) {
    bool ready = true;
    for (const engine::DrawCommand& command : list.Commands()) {
        if (const auto* quad = std::get_if<engine::QuadCommand>(&command)) {
            Slot* s = Find(quad->texture);
            if (s && s->picture) ready = false;  // still on the worker
            if (!s || !s->svg) continue;
            // AskRaster stands before `ready` on purpose: the other way round, the first missing
            // raster would cut the expression short and the rest would not be asked for until
            // later calls.
            if (std::optional<float> width = QuadRasterWidth(*s, *quad))
                ready = AskRaster(quad->texture, *s, *width, true) && ready;
        } else if (const auto* g = std::get_if<engine::GeometryCommand>(&command)) {
            Slot* s = Find(g->texture);
            if (s && s->picture) ready = false;
            if (s && s->svg)
                ready =
                    AskRaster(g->texture, *s,
                              GeometryRasterWidth(*s, list.Vertices(*g), list.Indices(*g)), true) &&
                    ready;
        }
    }
    return ready;
}

// Moves the worker's results into their slots. The worker hands over plain surfaces and the
// textures are made here, on the thread that draws. Results for slots freed in the meantime are
// passed over.
void SdlRenderDevice::TakeFinishedArt() {
    for (ArtWorker::Finished& done : worker_.TakeFinished()) {
        Slot* s = Find(HandleOf(done.key));
        if (s && s->picture) {
            TakePicture(*s, std::move(done.surface), done.opaque, done.uniform);
            continue;
        }
        if (!s || !s->svg) continue;
        int have = 0;
        if (s->texture) SDL_QueryTexture(s->texture.get(), nullptr, nullptr, &have, nullptr);
        if (done.width <= have) continue;  // drawn meanwhile, at least as wide
        ++stats_.imageRasterisations;
        if (TexturePtr t = MakeTexture(done.surface.get(), artScale_)) {
            SetRaster(*s, std::move(t), done.opaque, done.uniform);
            continue;
        }
        // Out of memory or refused: keep the raster there is and stop asking for more.
        engine::Log::WarningF("SVG raster of '{}' at {} px failed ({}); keeping {} px", s->path,
                              done.width, IMG_GetError(), have);
        // RasterWidthFor then gives at most this width: with 256 px on hand and 512 refused, later
        // wishes come out at 256 or less, which the raster already meets.
        s->rasterLimit = std::max(have, 1);
        s->requested = have;
    }
}

// Blocks until the worker has nothing left, then takes the results in at once instead of at the
// next Clear.
void SdlRenderDevice::WaitForArt() {
    worker_.WaitUntilIdle();
    TakeFinishedArt();
}

// Gives a texture for the text in this style, rasterised when it is not kept already. Handles go
// stale when the text is dropped, so callers ask for it again each frame they draw it rather than
// holding on to one.
TextureHandle SdlRenderDevice::RenderText(std::string_view text, const engine::TextStyle& style) {
    if (text.empty()) return {};
    std::string key = TextKey(text, style);
    if (auto it = byText_.find(key); it != byText_.end()) {
        if (!it->second) return {};  // nothing to show, or too big: known, not retried
        if (Slot* s = Find(it->second)) {
            s->lastUsed = frame_;
            return it->second;
        }
    }
    ++stats_.textRasterisations;
    int size = std::clamp(style.pixelSize, 1, 1024);
    SurfacePtr surface = RasterizeText(text, fonts_.Open(style.fontSet, size), style);
    TexturePtr texture = MakeTexture(surface.get(), artScale_);
    // An empty handle is stored for a text that gave no texture, so the same text is not
    // rasterised over and over.
    if (!texture) return byText_[key] = TextureHandle{};
    TextureHandle h = NewSlot(std::move(texture), Vec2(surface->w, surface->h));
    // A slot with a key is a text to DropText, which also uses the key to find the map entry. It
    // is copied here, before the next line moves it away.
    slots_[h.slot].textKey = key;
    byText_[std::move(key)] = h;
    return h;
}

Vec2 SdlRenderDevice::ViewportSize() const {
    return Vec2(static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
}

// Remembered as well as set, as the off-screen test and the pixel loops work from viewport_. Clips
// and draw positions are relative to its corner.
void SdlRenderDevice::SetViewport(const engine::RectInt& viewport) {
    viewport_ = viewport;
    SDL_Rect r{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_RenderSetViewport(renderer_, &r);
}

// Starts a frame or a picture. Finished art is taken in here, so rasters are swapped before the
// draws; the clip is lifted so that the fill reaches the whole viewport.
void SdlRenderDevice::Clear(Color color) {
    TakeFinishedArt();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The colour replaces what was there, its alpha included, rather than being mixed with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Fills the viewport only, where SDL_RenderClear would also paint over the area around it.
    SDL_RenderFillRect(renderer_, nullptr);
    // Untextured triangles blend with the renderer's draw mode, so it must not stay NONE.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Tests against the viewport, whose own corner is 0,0 here. Touching an edge counts as outside,
// since no pixel is covered. The test may let an unseen turned quad through, but does not drop a
// visible one.
bool SdlRenderDevice::OffScreen(const engine::QuadCommand& quad) const {
    const engine::Rect& d = quad.dest;
    float x0 = d.x, y0 = d.y, x1 = d.x + d.w, y1 = d.y + d.h;
    if (quad.rotation != 0) {
        // Turned about its pivot, it stays inside the circle through its farthest corner.
        float px = d.x + quad.pivot.x * d.w, py = d.y + quad.pivot.y * d.h;
        // The farther side is taken on each axis, so a pivot off the centre works too. A 100x100
        // quad turned about its middle gives hypot(50, 50), about 70.7.
        float r = std::hypot(std::max(px - x0, x1 - px), std::max(py - y0, y1 - py));
        x0 = px - r, x1 = px + r, y0 = py - r, y1 = py + r;
    }
    return x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(viewport_.w) ||
           y0 >= static_cast<float>(viewport_.h);
}

// Picks what to draw an upright quad from: the raster itself, or on a software renderer a kept
// copy already scaled to the drawn size, which saves scaling it again each frame. With a copy,
// `part` becomes null and `kept` is set; otherwise both are left alone.
SDL_Texture* SdlRenderDevice::CopySource(const engine::QuadCommand& quad, const Slot& slot,
                                         const SDL_Rect*& part,
                                         std::optional<ArtCopies::Key>* kept) {
    SDL_Texture* texture = slot.texture.get();
    if (!software_ || drawingPicture_ || quad.rotation != 0 || quad.flipX || quad.flipY)
        return texture;
    // The renderer lands a copy on whole pixels by dropping the fractions of its size.
    const int w = static_cast<int>(quad.dest.w), h = static_cast<int>(quad.dest.h);
    int rw = 0, rh = 0;
    if (part)
        rw = part->w, rh = part->h;
    else
        SDL_QueryTexture(texture, nullptr, nullptr, &rw, &rh);
    // At equal sizes the raster is copied 1:1 anyway, and a size of zero after dropping fractions
    // has nothing to keep.
    if (w <= 0 || h <= 0 || (w == rw && h == rh)) return texture;
    ArtCopies::Key key{
        .rasterId = slot.rasterId, .drawnWidth = w, .drawnHeight = h, .width = w, .height = h};
    // Part of the key, so that two parts of one raster drawn at the same size do not share a copy.
    if (part) key.x = part->x, key.y = part->y, key.w = part->w, key.h = part->h;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // The same pixel format as the raster, so the renderer scales it as a plain stretch.
    SDL_Texture* copy = copies_.Get(key, frame_, format, artScale_, [&] {
        DrawAsItIs(texture);
        return SDL_RenderCopy(renderer_, texture, part, nullptr) == 0;
    });
    // Without a copy the draw still works from the raster, only slower.
    if (!copy) return texture;
    // The copy holds just the part, so it is drawn whole.
    part = nullptr;
    *kept = key;
    return copy;
}

// Draws a kept copy with the pixel loops. False means nothing was drawn and the caller has to go
// through SDL: without a tint, without a surface for the loops, or when the copy's pixels cannot
// be had.
bool SdlRenderDevice::DrawOwnCopy(const ArtCopies::Key& key, int x, int y, SDL_Color tint) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (!tinted || !DrawsOwnLoops()) return false;
    std::optional<PixelSource> pixels = copies_.Pixels(key);
    if (!pixels) return false;
    // The loops work on the whole surface, so the viewport's corner is added here.
    BlendCopy(OwnTarget(), *pixels, viewport_.x + x, viewport_.y + y, tint);
    ++stats_.quads;
    return true;
}

// Draws a turned or mirrored quad on a software renderer from a copy that already holds it that
// way, so a sprite that keeps its angle costs a plain copy. The tint is not in the key: one copy
// serves every tint and is coloured as it is drawn. False leaves the quad to SDL's own turning.
bool SdlRenderDevice::DrawTurnedCopy(const engine::QuadCommand& quad, const Slot& slot,
                                     const SDL_Rect* part, SDL_Color tint) {
    const int w = static_cast<int>(quad.dest.w), h = static_cast<int>(quad.dest.h);
    if (!software_ || drawingPicture_ || w <= 0 || h <= 0) return false;
    SDL_FPoint pivot{quad.pivot.x * quad.dest.w, quad.pivot.y * quad.dest.h};
    // The box the turned corners reach, either way round, with a margin for rounding; the
    // art sits at whole pixels inside it.
    const float radians = quad.rotation * 3.14159265f / 180.f;
    // The sine loses its sign because the loop below tries both, which gives the same box for a
    // turn to either side.
    const float cosA = std::cos(radians), sinA = std::abs(std::sin(radians));
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (float dx : {-pivot.x, w - pivot.x})
        for (float dy : {-pivot.y, h - pivot.y})
            for (float sn : {sinA, -sinA}) {
                const float x = dx * cosA - dy * sn, y = dx * sn + dy * cosA;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
    // How far the art must be moved in so that its turned corners stay inside the copy. A 100x100
    // quad turned by 45 degrees about its middle reaches 70.7 from the pivot at 50, so 20.7 past
    // the edge: 21 + 2 = 23. The width is then 23 + 121 + 2 = 146.
    const int left = std::max(0, static_cast<int>(std::ceil(-(pivot.x + x0)))) + 2;
    const int top = std::max(0, static_cast<int>(std::ceil(-(pivot.y + y0)))) + 2;
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    ArtCopies::Key key{.rasterId = slot.rasterId,
                       .drawnWidth = w,
                       .drawnHeight = h,
                       .width = left + static_cast<int>(std::ceil(pivot.x + x1)) + 2,
                       .height = top + static_cast<int>(std::ceil(pivot.y + y1)) + 2,
                       .angle = quad.rotation,
                       .pivotX = pivot.x,
                       .pivotY = pivot.y,
                       .flip = flip};
    if (part) key.x = part->x, key.y = part->y, key.w = part->w, key.h = part->h;
    SDL_Texture* texture = slot.texture.get();
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = copies_.Get(key, frame_, format, artScale_, [&] {
        // Without blending the renderer writes the turned pixels as they are, leaving the
        // cleared corners transparent.
        DrawAsItIs(texture);
        const SDL_FRect inside{static_cast<float>(left), static_cast<float>(top), quad.dest.w,
                               quad.dest.h};
        return SDL_RenderCopyExF(renderer_, texture, part, &inside, quad.rotation, &pivot,
                                 static_cast<SDL_RendererFlip>(flip)) == 0;
    });
    if (!copy) return false;
    // The renderer puts a copy at the whole pixel its position truncates to.
    const int x = static_cast<int>(quad.dest.x) - left, y = static_cast<int>(quad.dest.y) - top;
    if (DrawOwnCopy(key, x, y, tint)) return true;
    // The copy is shared between draws, so its tint is set each time.
    SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy, tint.a);
    const SDL_FRect at{static_cast<float>(x), static_cast<float>(y), static_cast<float>(key.width),
                       static_cast<float>(key.height)};
    SDL_RenderCopyF(renderer_, copy, nullptr, &at);
    ++stats_.quads;
    return true;
}

// Draws a solid upright rectangle, the cheapest draw there is. Translucent ones may go through the
// pixel loops; opaque ones are left to SDL.
void SdlRenderDevice::Fill(const SDL_FRect& dest, SDL_Color color) {
    ++stats_.quads;
    if (color.a < 255 && DrawsOwnLoops()) {
        // Where SDL puts a fill: the corner and the size truncated, at least a pixel.
        auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
        // A fill at x 10.6 with width 0.4 lands on pixel 10, one pixel wide. The clamp keeps huge
        // values within what an int can hold, with room to add the viewport's corner.
        BlendFill(OwnTarget(),
                  {viewport_.x + whole(dest.x), viewport_.y + whole(dest.y),
                   std::max(whole(dest.w), 1), std::max(whole(dest.h), 1)},
                  color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dest);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // as untextured triangles need
}

// Tries the cheap ways first: nothing at all, a fill, a kept turned copy, a kept scaled copy, and
// last a draw by SDL. The raster has to be ensured before the uniform colour or the part is looked
// at, since both belong to the raster in use.
void SdlRenderDevice::DrawQuad(const engine::QuadCommand& quad) {
    // Nothing to see costs nothing: a software blit clips only after setting up.
    if (quad.tint.a <= 0 || quad.dest.Empty() || OffScreen(quad)) return;
    const SDL_Color tint = ToSdl(quad.tint);
    const SDL_FRect dest{quad.dest.x, quad.dest.y, quad.dest.w, quad.dest.h};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // An upright solid rectangle (a shade, a backdrop) is one fill: a stretched texel takes
    // the software blitter's slow path, ten times the cost. The software renderer gives a
    // fill under a pixel one pixel, where a copy gives none, so those stay copies.
    const bool fillable = quad.rotation == 0 && (!software_ || (dest.w >= 1 && dest.h >= 1));
    if (!quad.texture && fillable) {
        Fill(dest, tint);
        return;
    }
    SDL_Texture* texture = white_.get();
    SDL_Rect source{};
    const SDL_Rect* src = nullptr;
    if (quad.texture) {
        Slot* s = Find(quad.texture);
        if (!s) return;  // dropped text: whoever holds it asks again next frame
        // Marks the text or picture as in use; without it, it would be dropped as idle while on
        // screen.
        s->lastUsed = frame_;
        const std::optional<float> rasterWidth = QuadRasterWidth(*s, quad);
        if (!rasterWidth) return;
        EnsureRaster(quad.texture, *s, *rasterWidth);
        // Still empty for a picture on its way or one that just failed.
        if (!s->texture) return;
        if (s->uniform && fillable) {
            // The texel times the tint, as the blitter's colour modulation rounds it.
            auto mod = [](Uint8 texel, Uint8 by) { return static_cast<Uint8>(texel * by / 255); };
            // The product is cut down, not rounded: 200 under a tint of 128 gives 100.39 and
            // becomes 100.
            Fill(dest, {mod(s->uniform->r, tint.r), mod(s->uniform->g, tint.g),
                        mod(s->uniform->b, tint.b), tint.a});
            return;
        }
        if (quad.source) {
            const engine::Rect& part = *quad.source;
            int rw = 0, rh = 0;
            SDL_QueryTexture(s->texture.get(), nullptr, nullptr, &rw, &rh);
            float sx = rw / s->native.x, sy = rh / s->native.y;
            // The part is given in native units and needed in raster pixels. With art 100 wide and
            // a raster of 200, a part at x 10 of width 30 becomes x 20, width 60. A thin part
            // keeps at least one pixel, as an empty source would draw nothing.
            source = {static_cast<int>(std::lround(part.x * sx)),
                      static_cast<int>(std::lround(part.y * sy)),
                      std::max(1, static_cast<int>(std::lround(part.w * sx))),
                      std::max(1, static_cast<int>(std::lround(part.h * sy)))};
            src = &source;
        }
        if ((quad.rotation != 0 || flip != 0) && DrawTurnedCopy(quad, *s, src, tint)) return;
        // A turned copy has see-through corners, so only an upright one may skip blending.
        const bool plainCopy = s->opaque && tint.a == 255 && quad.rotation == 0 && flip == 0;
        std::optional<ArtCopies::Key> kept;
        texture = CopySource(quad, *s, src, &kept);
        // Truncated as the renderer does it, so a quad does not shift by a pixel when its tint
        // sends it one way or the other.
        if (kept && DrawOwnCopy(*kept, static_cast<int>(dest.x), static_cast<int>(dest.y), tint))
            return;
        SDL_SetTextureBlendMode(texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // Set on each draw, as the same texture may have been drawn with another tint just before.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The plain copy is several times cheaper on the software renderer.
    if (quad.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, src, &dest);
    } else {
        SDL_FPoint pivot{quad.pivot.x * quad.dest.w, quad.pivot.y * quad.dest.h};
        SDL_RenderCopyExF(renderer_, texture, src, &dest, quad.rotation, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.quads;
}

// Draws indexed triangles with a colour at each vertex, and art over them if a texture is given.
// On a software renderer textured triangles go through the pixel loops when possible, else to SDL
// after a split; upright rectangles are left whole for SDL's faster copy.
void SdlRenderDevice::DrawGeometry(TextureHandle texture, std::span<const engine::Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    // A member reused between calls, so that its memory is not allocated anew for each draw.
    scratch_.clear();
    for (const auto& v : vertices)
        scratch_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        Slot* s = Find(texture);
        if (!s) return;
        s->lastUsed = frame_;
        EnsureRaster(texture, *s, GeometryRasterWidth(*s, vertices, indices));
        if (!s->texture) return;
        sdlTexture = s->texture.get();
        if (DrawsOwnLoops() && !IsUprightRectangle(scratch_, indices))
            if (std::optional<PixelSource> pixels =
                    rasterPixels_.Get(s->rasterId, sdlTexture, frame_)) {
                for (SDL_Vertex& v : scratch_) {
                    // Moves the vertices from viewport to surface coordinates. SDL adds the
                    // viewport itself, so the changed vertices must not reach SDL_RenderGeometry;
                    // this branch returns before that.
                    v.position.x += static_cast<float>(viewport_.x);
                    v.position.y += static_cast<float>(viewport_.y);
                }
                BlendTriangles(OwnTarget(), *pixels, scratch_, indices);
                ++stats_.geometries;
                return;
            }
        // The tint is already in the vertex colours, so one left on the texture by a quad would be
        // applied on top.
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
        SDL_SetTextureBlendMode(sdlTexture,
                                SDL_BLENDMODE_BLEND);  // an upright copy may have lifted it
    }
    // An upright rectangle SDL copies as one, without the overflowing sums.
    if (software_ && sdlTexture && !IsUprightRectangle(scratch_, indices)) {
        int w = 0, h = 0;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &w, &h);
        // When a split is needed, the indices then point into splitIndices_, a member, so they
        // outlive this block and are still there for the draw below.
        if (SplitForSoftwareFill(scratch_, indices, std::max(w, h), splitIndices_))
            indices = splitIndices_;
    }
    SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++stats_.geometries;
}

// Limits the following draws to a rectangle relative to the viewport, or lifts the limit. It is
// kept in clip_ too, as the pixel loops do their own clipping.
void SdlRenderDevice::SetClip(std::optional<engine::RectInt> rect) {
    clip_ = rect;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // A negative size becomes zero, meaning nothing shows, and clip_ is given the same size so
    // that SDL and the loops agree.
    SDL_Rect r{rect->x, rect->y, std::max(rect->w, 0), std::max(rect->h, 0)};
    clip_->w = r.w, clip_->h = r.h;
    SDL_RenderSetClipRect(renderer_, &r);
}

// Ends the frame. The copies and read-back pixels are checked under the number of the frame just
// shown, the texts and pictures under the next one.
void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_);
    copies_.Evict(frame_);
    rasterPixels_.Evict(frame_);
    ++stats_.frames;
    ++frame_;
    EvictUnusedText();
    EvictIdlePictures();
}

// Releases what the slot holds and makes its handles stale by raising the generation. The caller
// must see to the name or text that maps to it, and must not free the same slot twice, or two
// textures would later share it.
void SdlRenderDevice::FreeSlot(std::uint32_t index) {
    Slot& s = slots_[index];
    s = Slot{.generation = s.generation + 1};
    freeSlots_.push_back(index);
}

void SdlRenderDevice::EvictIdlePictures() {
    std::erase_if(byPicture_, [&](const auto& entry) {
        const Slot* s = Find(entry.second);
        // A picture last used in frame 10 stays through 130, where the difference is 120, and goes
        // at 131. Names without a live slot stay in the map, so a picture known to be broken is
        // not read again.
        if (!s || frame_ - s->lastUsed <= kPictureIdleFrames) return false;
        FreeSlot(entry.second.slot);
        return true;
    });
}

template <class Pred>
void SdlRenderDevice::DropText(Pred drop) {
    // Starts at 1, as slot 0 is not handed out.
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.textKey.empty() || !drop(s)) continue;
        // The entry goes before the slot, because FreeSlot wipes the key needed to find it.
        byText_.erase(s.textKey);
        FreeSlot(i);
    }
}

void SdlRenderDevice::EvictUnusedText() {
    // Up to this many texts are kept however long they go unused, so a screen that comes back
    // finds its texts ready.
    if (byText_.size() <= kTextKeep) return;
    DropText([&](const Slot& s) { return frame_ - s.lastUsed > kTextIdleFrames; });
}

// Another language may bring other fonts, so texts already drawn are dropped and their handles go
// stale; callers get new ones from RenderText. If the font library reports no change, they all
// stay.
void SdlRenderDevice::SetTextLanguage(std::string_view language) {
    if (!fonts_.SetLanguage(language)) return;
    DropText([](const Slot&) { return true; });
    byText_.clear();  // known-empty texts too: another font may show them
}

// Copies the viewport's pixels as drawn so far. To be called before Present, after which the back
// buffer's content is no longer defined. An empty viewport or a failed read gives an empty buffer
// and a log line.
engine::PixelBuffer SdlRenderDevice::ReadPixels() {
    engine::PixelBuffer out;
    out.width = viewport_.w;
    out.height = viewport_.h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // With no rectangle given SDL reads the current viewport, which is why the buffer has that
    // size.
    if (out.rgba.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 out.rgba.data(), out.width * 4) != 0) {
        engine::Log::ErrorF("Frame could not be read back: {}", SDL_GetError());
        return {};
    }
    return out;
}

}  // namespace platform
