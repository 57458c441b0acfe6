/*
 * Checks that announcing a loaded level template is enough to have its vector art rasterised
 * before the first draw. The test gathers the art paths from the level's JSON by itself, draws
 * each path once and expects the device to count no raster made while drawing. It swaps the global
 * asset root for the run and restores it at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/assets/ArtWarmup.h"
#include "engine/assets/AssetStore.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Every vector file `j` names, and those the JSON files it names name.
void CollectArt(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string() && j.get<std::string>().ends_with(".svg")) {
        out.insert(j.get<std::string>());
    } else if (j.is_string() && j.get<std::string>().ends_with(".json")) {
        auto file = HeadlessWorld::SourcePath("assets/" + j.get<std::string>());
        CollectArt(nlohmann::json::parse(*ReadWholeFile(file)), out);
    } else if (j.is_structured()) {
        // Iterating over an object yields its values, so a path used as a key is not collected.
        for (const auto& v : j) CollectArt(v, out);
    }
}

}  // namespace

TEST(ArtWarmup, ALevelsArtIsRasterisedBeforeAnythingDrawsIt) {
    const auto assets = HeadlessWorld::SourcePath("assets");
    const auto level = assets / "levels" / "Level_4.json";  // with a stamp's skeleton
    const std::filesystem::path rootBefore = AssetRoot();
    SetAssetRoot(assets);  // the skeleton files are found under it
    platform::HeadlessRenderDevice device(270, 480, assets);
    ArtWarmup warmup(device);
    // As the asset store tells it when a level's template has loaded.
    AssetStore::Global().templateLoaded.Invoke(level);
    device.WaitForArt();

    std::set<std::string> art;
    CollectArt(nlohmann::json::parse(*ReadWholeFile(level)), art);
    // Without this an almost empty collection would let the loop below pass while testing next to
    // nothing.
    ASSERT_GT(art.size(), 5u);
    ASSERT_TRUE(art.contains("art/seals/stamp_handle.svg")) << "named by the skeleton only";
    DrawList list;
    for (const std::string& path : art) {
        TextureHandle h = device.LoadTexture(path);
        // The scale is 480 / 1920 = 0.25, so a texture 400 wide is drawn 100 wide, and its raster
        // must be at least that wide.
        Vec2 shown = device.TextureSize(h) * (480.f / 1920.f);
        EXPECT_GE(device.RasterSize(h).x, shown.x) << path;
        list.AddQuad({.texture = h, .dest = {0, 0, shown.x, shown.y}});
    }
    device.Clear(Color::Black());
    device.Execute(list);
    EXPECT_EQ(device.Stats().rastersOnDraw, 0);
    SetAssetRoot(rootBefore);
}
