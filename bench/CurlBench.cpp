/*
 * Times a page curl under a moving finger together with building the draw list for it. The scene
 * is a camera and a canvas holding one sheet with a front and a back image. After a single engine
 * step the sheet is grabbed, and each iteration then moves the grab point, updates the curl and
 * rebuilds the list against a counting device.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/pagecurl/PageCurlBook.h"
#include "engine/render/DrawList.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"

using namespace engine;

namespace {

// A null parent leaves the object without one, as for the canvas. The returned rect serves both as
// a parent for further elements and as the way to the object's components.
RectTransform& Ui(const char* name, Transform* parent, Vec2 size) {
    GameObject& g = GameObject::Create(name);
    if (parent) g.transform().SetParent(parent, false);
    auto& rt = g.UseTransform<RectTransform>();
    rt.sizeDelta = size;
    return rt;
}

// One frame of a sticker being peeled: the corner follows the finger, the sheet folds,
// its parts are clipped and triangulated, and the frame's draw list is built.
void BM_CurlFrame(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 9.6f;
    auto& canvas = Ui("Canvas", nullptr, {540, 960});
    canvas.gameObject().AddComponent<Canvas>();
    auto& sheet = Ui("Sticker", &canvas, {280, 280});
    auto& curl = sheet.gameObject().AddComponent<PageCurlBook>();
    auto& front = Ui("Front", &sheet, {280, 280});
    front.gameObject().AddComponent<Image>().sprite = Sprite("art/stickers/heart.svg");
    auto& back = Ui("Back", &sheet, {280, 280});
    back.gameObject().AddComponent<Image>().sprite = Sprite("art/stickers/back_heart.svg");
    curl.fronts.emplace_back(&front);
    curl.backs.emplace_back(&back);
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    DrawList list;
    engine.Step(1.f / 60);
    // This is the point the path below gives for t = 0, so the first drag is a small move, to
    // (127, -128.8).
    curl.Grab({130, -130});
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        // The finger runs from (130, -130) towards (-170, -10) in about a hundred steps, then
        // jumps back while still holding the sheet.
        if (t > 1) t = 0;
        curl.DragTo({130 - 300 * t, -130 + 120 * t});
        // Called directly because the engine is not stepped inside the loop, which keeps the rest
        // of a frame out of the timing.
        curl.Update();
        renderer.Build(engine.scene(), list);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_CurlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
