/*
 * Times turning a large, already laid-out scene into draw commands. BuildScene fills the scene
 * with sprites and interface elements from a seeded generator, the layout runs once, and the loop
 * then rebuilds the same list from the unchanged scene. A counting device stands in for real
 * drawing, so no pixels are part of the measurement.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"

using namespace engine;

namespace {

// Size and position are set after UseTransform, because they belong to the RectTransform it
// returns. A null parent leaves the object without one.
RectTransform& Ui(const char* name, Transform* parent, Vec2 size, Vec2 at) {
    GameObject& g = GameObject::Create(name);
    if (parent) g.transform().SetParent(parent, false);
    auto& rt = g.UseTransform<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = at;
    return rt;
}

// 5,000 sprites on three layers in 50 piles (every fifth pile a sorting group), turned
// and flipped here and there, and an interface of 500 elements (50 panels of a sliced
// image, six icons and three labels).
void BuildScene(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-5, 5), angle(0, 360);
    // Both ranges include their ends, so layer gives 0, 1 or 2 and matches the three names below.
    // Adding, removing or reordering draws from rng shifts every later value, which makes timings
    // hard to compare with earlier ones.
    std::uniform_int_distribution<int> order(-20, 20), layer(0, 2);
    const char* layers[] = {"Default", "Gameplay", "UI"};
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 9.6f;
    for (int p = 0; p < 50; ++p) {
        GameObject& pile = GameObject::Create("Pile");
        pile.transform().localPosition({pos(rng), pos(rng), 0});
        if (p % 5 == 0) pile.AddComponent<SortingGroup>().sortingOrder = order(rng);
        for (int i = 0; i < 100; ++i) {
            GameObject& g = GameObject::Create("Sticker");
            g.transform().SetParent(&pile.transform(), false);
            g.transform().localPosition({pos(rng), pos(rng), 0});
            // The remainders mix the cases within a pile of 100: 34 sprites are turned, 15 are
            // flipped, and the two pictures alternate, so neighbours differ in texture.
            if (i % 3 == 0) g.transform().localEulerAngles({0, 0, angle(rng)});
            auto& sr = g.AddComponent<SpriteRenderer>();
            sr.sprite = Sprite(i % 2 ? "art/desk/star_sticker.svg" : "art/desk/heart_sticker.svg");
            sr.sortingLayerName = layers[layer(rng)];
            sr.sortingOrder = order(rng);
            sr.flipX = i % 7 == 0;
        }
    }
    GameObject& canvasObject = GameObject::Create("Canvas");
    auto& canvasRect = canvasObject.UseTransform<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();
    for (int p = 0; p < 50; ++p) {
        // Panels are scattered up to 500 units sideways and 900 up or down from their anchor, so
        // many overlap.
        auto& panel = Ui("Panel", &canvasRect, {300, 200}, {pos(rng) * 100, pos(rng) * 180});
        auto& bg = panel.gameObject().AddComponent<Image>();
        bg.sprite = Sprite("art/ui/panel.svg");
        // The border is set on the component's own sprite after the assignment above, which would
        // otherwise overwrite it.
        bg.sprite.border = {30, 30, 30, 30};
        bg.type = SpriteDrawMode::Sliced;
        // Icons stand at x = -100, -60 and so on to 100, and labels at y = -20, -60 and -100. With
        // its background, each panel adds ten elements, 500 in all.
        for (int i = 0; i < 6; ++i)
            Ui("Icon", &panel, {40, 40}, {-100.f + i * 40, 40})
                .gameObject()
                .AddComponent<Image>()
                .sprite = Sprite("art/ui/check.svg");
        for (int i = 0; i < 3; ++i)
            Ui("Label", &panel, {280, 40}, {0, -20.f - i * 40})
                .gameObject()
                .AddComponent<Text>()
                .text = "Label " + std::to_string(i);
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    // The fixed seed gives the same scene on each run with the same standard library.
    std::mt19937 rng(7);
    BuildScene(rng);
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    DrawList list;
    // Must come before LayOut, so that the interface is laid out for the size the device reports.
    engine.input().raw.viewportSize(device.ViewportSize());
    engine.LayOut();                       // the frame's layout phase; drawing only reads it
    renderer.Build(engine.scene(), list);  // textures and texts load once
    for (auto _ : state) {
        renderer.Build(engine.scene(), list);
        benchmark::DoNotOptimize(list.Size());
    }
    // Reports the length of the last list beside the time, so a slower result can be told apart
    // from a longer list.
    state.counters["commands"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
