/*
 * Loads three addresses through one store: a good one, one never registered and one whose file
 * does not exist. The callbacks must wait for the world's step, a failed load must hand over an
 * empty template and report its own kind of failure, and the loaded count must follow both load
 * and release.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/io/AssetPaths.h"
#include "support/HeadlessWorld.h"

using namespace engine;

TEST(AssetStore, LoadsByAddressInALaterFrameAndReportsUnknownAddresses) {
    HeadlessWorld w;
    SetAssetRoot(HeadlessWorld::SourcePath("tests/data"));
    AssetStore store;
    store.SetAddress("Level_Test", "levels/test_level.json");
    store.SetAddress("Level_Broken", "levels/does_not_exist.json");
    std::vector<std::pair<AssetFailure, std::string>> failures;
    store.SetFailureHandler(
        [&](AssetFailure k, const std::string& m) { failures.emplace_back(k, m); });

    std::vector<std::string> told;
    Connection listening = store.templateLoaded.AddListener(
        [&](const std::filesystem::path& file) { told.push_back(file.filename().string()); });

    // unknown and broken start out non-empty, so finding them empty later proves that the
    // callbacks assigned an empty template.
    AssetStore::Template good, unknown = GameObject::CreateDetached("sentinel"), broken = unknown;
    int calls = 0;
    ASSERT_TRUE(store.LoadTemplate("Level_Test", [&](auto t) { good = t, ++calls; }));
    store.LoadTemplate("Nope", [&](auto t) { unknown = t, ++calls; });
    store.LoadTemplate("Level_Broken", [&](auto t) { broken = t, ++calls; });
    EXPECT_EQ(calls, 0) << "loads complete in a later frame";
    w.Step();
    EXPECT_EQ(calls, 3);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name(), "Level_Test");
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(broken);
    // Failures arrive in the order of the requests: the unregistered address first, then the
    // missing file.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].first, AssetFailure::InvalidKey);
    EXPECT_EQ(failures[1].first, AssetFailure::LoadFailed);
    EXPECT_EQ(store.LoadedCount(), 1);
    EXPECT_EQ(told, std::vector<std::string>{"test_level.json"}) << "only what loaded is told";
    store.Release(good);
    EXPECT_EQ(store.LoadedCount(), 0);
}
