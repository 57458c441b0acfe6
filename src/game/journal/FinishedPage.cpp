#include "game/journal/FinishedPage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/services/IPictures.h"
#include "engine/services/Services.h"
#include "game/data/Album.h"
#include "game/data/JournalFiles.h"
#include "game/gameplay/level/Level.h"

namespace game {
namespace fs = std::filesystem;

namespace {
constexpr float kPixelsPerUnit = 100;  // 1080 pixels across the reference screen's 10.8 units
constexpr int kThumbnailShrink = 4;
constexpr engine::Color kClear{0, 0, 0, 0};  // the desk is not part of the page

std::string Format(std::time_t now, const char* format) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, format, &local) ? std::string(text) : std::string();
}

// Where the page lies in the world (around its tilt on the win screen), and how many
// pixels that takes at the page's own scale.
struct PageFrame {
    engine::Rect area;
    int width = 0, height = 0;
};

std::optional<PageFrame> FrameOf(const engine::Transform& page) {
    auto* r = page.gameObject().GetComponent<engine::SpriteRenderer>();
    if (!r) return std::nullopt;
    const engine::UiRect local = r->LocalBounds();
    const engine::Affine2D world = page.WorldMatrix();
    const engine::Vec2 corners[] = {
        local.min(), {local.max().x, local.y}, local.max(), {local.x, local.max().y}};
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (engine::Vec2 corner : corners) {
        const engine::Vec2 p = world.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const engine::Vec2 edge = world.Apply(corners[1]) - world.Apply(corners[0]);
    const float worldWidth = std::hypot(edge.x, edge.y);
    if (local.width <= 0 || local.height <= 0 || worldWidth <= 0) return std::nullopt;
    const float pixelsPerWorldUnit = kPixelsPerUnit * local.width / worldWidth;
    return PageFrame{{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y},
                     static_cast<int>(std::lround((hi.x - lo.x) * pixelsPerWorldUnit)),
                     static_cast<int>(std::lround((hi.y - lo.y) * pixelsPerWorldUnit))};
}

void KeepInAlbum(engine::PixelBuffer pixels, const std::string& level, std::time_t now) {
    if (pixels.Empty()) {
        engine::Log::Warning("[Journal] the finished page of " + level + " could not be drawn");
        return;
    }
    const std::string name = PictureName(level, now);
    const fs::path folder = Album::Folder();
    Album::Page page{level, Format(now, "%Y-%m-%d %H:%M"), name + ".png", name + "-thumb.png"};
    engine::IPictures& pictures = engine::Services::Pictures();
    auto shared = std::make_shared<const engine::PixelBuffer>(std::move(pixels));
    if (!pictures.Keep(shared, 1, folder / page.picture) ||
        !pictures.Keep(shared, kThumbnailShrink, folder / page.thumbnail))
        return;
    // The writer takes them in this order: the list reaches the disk after its pictures,
    // and the old pictures go once the list no longer names them.
    Album album = Album::Load();
    const std::vector<Album::Page> pushedOut = album.Add(page);
    album.Save();
    for (const Album::Page& old : pushedOut) {
        RemoveJournalFile(folder / old.picture);
        RemoveJournalFile(folder / old.thumbnail);
    }
}
}  // namespace

std::string PictureName(const std::string& level, std::time_t now) {
    return level + "-" + Format(now, "%Y%m%d-%H%M%S");
}

void KeepFinishedPage(Level& level, std::time_t now) {
    engine::Transform* page = level.bookInside.Get();
    const std::optional<PageFrame> frame = page ? FrameOf(*page) : std::nullopt;
    if (!frame) {
        // A page without art of its size (none, or no device to measure it) keeps nothing.
        engine::Log::Info("[Journal] " + level.gameObject().name() + " has no page to keep");
        return;
    }
    const std::string name = level.gameObject().name();
    engine::Engine::Current().pictures().Ask(
        {engine::Ref<engine::GameObject>(&page->gameObject()), frame->area, frame->width,
         frame->height, kClear,
         [name, now](engine::PixelBuffer pixels) { KeepInAlbum(std::move(pixels), name, now); }});
}

}  // namespace game
