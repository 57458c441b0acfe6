/*
 * Times one engine step plus one draw list build for a scene of 50 objects that all play the same
 * generated skeleton. The skeleton is written as JSON into a temporary folder, which then becomes
 * the asset root, so the file must exist before the objects that name it turn active. One step and
 * one build run ahead of the timed loop, which leaves the first frame's work out of the figure.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/io/AssetPaths.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"

using namespace engine;

namespace {

// A chain of 20 bones, each with a picture, every bone turning and the tip scaling.
std::string ChainSkeleton() {
    nlohmann::json bones = nlohmann::json::array(), slots = nlohmann::json::array();
    nlohmann::json skin = nlohmann::json::object(), timelines = nlohmann::json::object();
    for (int i = 0; i < 20; ++i) {
        const std::string name = "b" + std::to_string(i);
        nlohmann::json bone = {{"name", name}, {"x", i ? 0.2 : 0}};
        // The first bone has no parent and sits at 0; each later one hangs 0.2 from the bone
        // before it, so b3 names b2, which is already in the array.
        if (i) bone["parent"] = "b" + std::to_string(i - 1);
        bones.push_back(bone);
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "p"}});
        skin[name] = {{"p", {{"sprite", "art/gifs/heart_spark.svg"}}}};
        // Each bone gets both timelines. The angle runs -5, 5, -5 over two seconds and ends where
        // it began, while the scale ends at 1.2 by 0.9.
        timelines[name] = {
            {"rotate",
             {{{"time", 0}, {"angle", -5}, {"curve", {0.4, 0, 0.6, 1}}},
              {{"time", 1}, {"angle", 5}},
              {{"time", 2}, {"angle", -5}}}},
            {"scale", {{{"time", 0}, {"x", 1}, {"y", 1}}, {{"time", 2}, {"x", 1.2}, {"y", 0.9}}}}};
    }
    return nlohmann::json{{"bones", bones},
                          {"slots", slots},
                          {"skins", {{"default", skin}}},
                          {"animations", {{"idle", {{"bones", timelines}}}}}}
        .dump();
}

// 50 animated pictures of 20 bones: one frame of posing, then the draw list.
void BM_Pose50Skeletons(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "pagecraft_skeleton_bench";
    std::filesystem::create_directories(root / "anim");
    // The unnamed stream closes at the end of this statement, so the JSON is complete on disk
    // before anything loads it.
    std::ofstream(root / "anim" / "chain.json") << ChainSkeleton();
    RegisterEngineComponents();
    SetAssetRoot(root);
    Engine engine;
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 9.6f;
    for (int i = 0; i < 50; ++i) {
        auto& g = GameObject::Create("Gif");
        // Inactive until the fields below are set, so the component first turns active with its
        // data and animation names in place.
        g.SetActive(false);
        // Five columns from -2 to 2 and ten rows from -5 to 4, by integer division: i = 7 lands at
        // (0, -4).
        g.transform().position({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 5, 0});
        auto& anim = g.AddComponent<SkeletonAnimation>();
        anim.skeletonData = "anim/chain.json";
        anim.animationName = "idle";
        anim.sortingOrder = i * 20;
        g.SetActive(true);
    }
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    DrawList list;
    engine.Step(1.f / 60);
    renderer.Build(engine.scene(), list);
    for (auto _ : state) {
        engine.Step(1.f / 60);
        renderer.Build(engine.scene(), list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["commands"] = static_cast<double>(list.Size());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Pose50Skeletons)->Unit(benchmark::kMillisecond);

}  // namespace
