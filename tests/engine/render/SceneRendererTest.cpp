/*
 * Checks the way from a scene to a frame: layout, the draw list, and pixels from the headless
 * device. Tests about structure use a counting device and inspect the commands, while tests about
 * colours, text or art rasterise real files from the assets folder. An engine comes first in a
 * test, as objects are created into it, and layout has to happen before drawing because the
 * renderer reads positions without setting them. Sprites, text and cameras get their sizes through
 * the device behind the renderer, so several tests construct a renderer before they measure
 * anything.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/UiBuild.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(PAGECRAFT_SOURCE_DIR) / "assets";

// Copies the quads, so the result stays valid when the list changes. One sprite may give several
// of them, as tiling does.
std::vector<QuadCommand> QuadsOf(const DrawList& list) {
    std::vector<QuadCommand> out;
    for (auto& c : list.Commands())
        if (auto* q = std::get_if<QuadCommand>(&c)) out.push_back(*q);
    return out;
}

// Allows a difference of 3 per channel for rounding in blending and rasterising. Alpha is not
// compared.
void ExpectPixel(const PixelBuffer& frame, int x, int y, Rgba8 want, const char* what) {
    Rgba8 got = frame.At(x, y);
    auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        << what << " at (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g) << ","
        << int(got.b) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

}  // namespace

// A small scene through the headless device: camera background, a world sprite, an
// interface panel faded by a group and a scroll view clipping its content.
TEST(SceneRenderer, PaintsTheSceneThroughTheHeadlessDevice) {
    Engine e;
    platform::HeadlessRenderDevice device(100, 200, kAssets);
    ASSERT_TRUE(device.ok());
    SceneRenderer renderer(device);

    auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
    // The size is half the visible height: 200 pixels over 2 units. The sticker at y = 0.5 is
    // therefore centred on pixel (50, 50).
    cam.orthographicSize = 1;  // 100 pixels per unit
    cam.backgroundColor = {0, 0, 128 / 255.f, 1};
    auto& sticker = GameObject::Create("Sticker");
    sticker.transform().localPosition({0, 0.5f, 0});
    sticker.AddComponent<SpriteRenderer>().sprite = Sprite("art/ui/check.svg");

    Canvas& canvas = uibuild::OverlayCanvas();
    auto& panel = uibuild::Ui("Panel", &canvas.transform());
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    // With no extra size the panel fills its anchors exactly, the lower half of the frame from y =
    // 100 down.
    panel.sizeDelta = {};
    panel.gameObject().AddComponent<Image>().color = {184 / 255.f, 242 / 255.f, 208 / 255.f, 1};
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& view = uibuild::Ui("View", &canvas.transform(), {40, 40}, {10, 10});
    // Pinned by its bottom-left corner, the view covers x 10 to 50 and, counted from the top, y
    // 150 to 190.
    view.anchorMin = view.anchorMax = view.pivot = {0, 0};
    view.gameObject().AddComponent<ScrollRect>();
    // Centred on the view and larger than it, the red image would cover x -20 to 80 and y 120 to
    // 220. The two clipped points below lie in that area, so red there would mean that clipping
    // failed.
    auto& inside = uibuild::Ui("Inside", &view, {100, 100});
    inside.gameObject().AddComponent<Image>().color = {1, 0, 0, 1};

    // The layout takes its size from the input's viewport, so this must match the device before
    // LayOut, and LayOut must come before Render.
    e.input().raw.viewportSize(device.ViewportSize());
    e.LayOut();
    renderer.Render(e.scene());
    PixelBuffer frame = device.ReadPixels();
    ASSERT_EQ(frame.width, 100);
    const Rgba8 navy{0, 0, 128, 255}, rose{0xFF, 0x7A, 0xA2, 255}, red{255, 0, 0, 255};
    // Per channel: 184 / 2 = 92, 242 / 2 = 121, (208 + 128) / 2 = 168.
    const Rgba8 faded{92, 121, 168, 255};  // mint at half over navy
    ExpectPixel(frame, 1, 1, navy, "background");
    ExpectPixel(frame, 22, 22, rose, "the sprite's fill");
    ExpectPixel(frame, 95, 120, faded, "the group's alpha");
    ExpectPixel(frame, 30, 170, red, "inside the scroll view");
    ExpectPixel(frame, 70, 170, faded, "clipped right of the view");
    ExpectPixel(frame, 30, 140, faded, "clipped above the view");
}

TEST(SceneRenderer, DrawingOnlyReadsWhatTheFramesLayoutPlaced) {
    Engine e;
    e.input().raw.viewportSize({1000, 2000});
    platform::CountingRenderDevice device({1000, 2000});
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    e.Step(0.1f);
    auto& root = static_cast<RectTransform&>(canvas.transform());
    EXPECT_EQ(root.sizeDelta, (Vec2{1000, 2000})) << "laid out in the step";

    // A size that no layout would choose, so a renderer that laid out the canvas would give itself
    // away by changing it.
    root.sizeDelta = {10, 10};
    renderer.Render(e.scene());
    renderer.Render(e.scene());
    EXPECT_EQ(root.sizeDelta, (Vec2{10, 10})) << "a draw lays out nothing";
    e.Step(0.1f);
    EXPECT_EQ(root.sizeDelta, (Vec2{1000, 2000})) << "the next step lays out again";
}

TEST(SceneRenderer, CanvasGroupsMultiplyAlphaUnlessTheyIgnoreTheirParents) {
    Engine e;
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& outer = uibuild::Ui("Outer", &canvas.transform());
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = uibuild::Ui("Inner", &outer);
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.4f;
    inner.gameObject().AddComponent<Image>().color = {1, 1, 1, 0.5f};
    auto& alone = uibuild::Ui("Alone", &inner);
    auto& own = alone.gameObject().AddComponent<CanvasGroup>();
    own.alpha = 0.8f;
    // Sits inside both other groups, so without this flag its alpha would be 0.5 * 0.4 * 0.8 =
    // 0.16.
    own.ignoreParentGroups = true;
    alone.gameObject().AddComponent<Image>();
    DrawList list;
    renderer.Build(e.scene(), list);
    auto quads = QuadsOf(list);
    ASSERT_EQ(quads.size(), 2u);
    // Outer group, inner group and the image's own alpha multiply to 0.1.
    EXPECT_NEAR(quads[0].tint.a, 0.5f * 0.4f * 0.5f, 1e-5);
    EXPECT_NEAR(quads[1].tint.a, 0.8f, 1e-5);
    // The group's result leaves out the image's own alpha: 0.5 * 0.4 = 0.2.
    EXPECT_EQ(CanvasGroup::Of(inner.gameObject()).alpha, 0.5f * 0.4f);
}

TEST(SceneRenderer, MeshesAreGeometryAndSpritesAreQuads) {
    Engine e;
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    GameObject::Create("Camera").AddComponent<Camera>();
    auto& mesh = GameObject::Create("Curl").AddComponent<MeshRenderer>();
    mesh.texture = Sprite("art/ui/panel.svg");
    mesh.vertices = {{0, 0}, {1, 0}, {0, 1}};
    mesh.uv = {{0, 1}, {1, 1}, {0, 0}};
    mesh.indices = {0, 1, 2};
    auto& sprite = GameObject::Create("Strip").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite("art/desk/tape_stripes.svg");
    sprite.drawMode = SpriteDrawMode::Tiled;
    sprite.size = {3.5f, 1};
    // Puts the strip above the mesh, so the geometry is sure to be command 0.
    sprite.sortingOrder = 1;
    DrawList list;
    renderer.Build(e.scene(), list);
    // One geometry command and four quads for the tiles, the last of which is half a tile wide.
    ASSERT_EQ(list.Size(), 5u);
    auto* g = std::get_if<GeometryCommand>(&list.Commands()[0]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(device.PathOf(g->texture), "art/ui/panel.svg");
    // 10x10-pixel camera: 192 pixels per unit on a 1920-high viewport with size 5.
    auto v = list.Vertices(*g);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 192, 1e-3);
    EXPECT_EQ(QuadsOf(list).size(), 4u) << "3.5 one-unit tiles are four quads";
}

TEST(Text, PreferredSizeIsMeasuredOnceAndDrawnFromTheCache) {
    Engine e;
    platform::HeadlessRenderDevice device(540, 960, kAssets);
    ASSERT_TRUE(device.ok());
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& label = uibuild::Ui("Label", &canvas.transform(), {400, 100});
    auto& text = label.gameObject().AddComponent<Text>();
    // Cyrillic and Japanese in one string make the measurement cover more than one script.
    text.text = "Привет · こんにちは";
    text.fontSize = 40;
    renderer.Render(e.scene());
    float w = text.preferredWidth(), h = text.preferredHeight();
    EXPECT_GT(w, 100);
    EXPECT_GT(h, 20);
    // Read after both the drawing and the measuring, so whatever they rasterised is already
    // counted and a repeat must add nothing.
    auto rasterised = device.Stats().textRasterisations;
    device.Present();
    renderer.Render(e.scene());
    EXPECT_EQ(text.preferredWidth(), w);
    EXPECT_EQ(text.preferredHeight(), h);
    EXPECT_EQ(device.Stats().textRasterisations, rasterised) << "a repeat is a lookup";
    text.text = "Hello";
    // Asking for the width is what rasterises the new text, with no Render in between; the count
    // below therefore rises by exactly one.
    EXPECT_LT(text.preferredWidth(), w);
    EXPECT_EQ(device.Stats().textRasterisations, rasterised + 1);
}

TEST(Sprite, LoadsFromPrefabsByPathOrAsAnObject) {
    Engine e;
    RegisterEngineComponents();
    // The star gives its sprite as a plain path and the panel as an object, so both forms pass
    // through the same parser.
    auto tpl = ParsePrefab(Json::parse(R"({
      "name": "Desk", "children": [
        { "name": "Star", "components": [
            { "type": "SpriteRenderer", "sprite": "art/desk/star_sticker.svg",
              "sortingLayer": "Gameplay", "sortingOrder": 3, "flipX": true } ] },
        { "name": "Panel", "components": [
            { "type": "SpriteRenderer", "drawMode": "Sliced", "size": [4, 2],
              "sprite": { "path": "art/ui/panel.svg", "pivot": [0, 1], "border": [10, 20, 30, 40],
                          "ppu": 50, "rect": [0, 0, 60, 60] } } ] } ] })"),
                           "desk.json");
    ASSERT_TRUE(tpl);
    auto& copy = Instantiate(*tpl);
    auto* star = copy.transform().Find("Star")->gameObject().GetComponent<SpriteRenderer>();
    auto* panel = copy.transform().Find("Panel")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(star && panel);
    EXPECT_EQ(star->sprite.path, "art/desk/star_sticker.svg");
    // Layers are numbered in drawing order from Default at 0, which makes Gameplay 1.
    EXPECT_EQ(star->sortingLayerIndex(), 1);
    EXPECT_TRUE(star->flipX);
    EXPECT_EQ(panel->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(panel->sprite.pivot, (Vec2{0, 1}));
    EXPECT_EQ(panel->sprite.border, (SpriteBorder{10, 20, 30, 40}));
    EXPECT_EQ(panel->sprite.pixelsPerUnit, 50);
    // The size comes from the sprite's rect, so it is known before any device exists.
    EXPECT_EQ(panel->sprite.PixelSize(), (Vec2{60, 60}));

    // The texture loads on first use through the device, at its authored size.
    platform::HeadlessRenderDevice device(54, 96, kAssets);
    // Not used by name again: it is there so that sprites have a device to load their textures
    // through.
    SceneRenderer renderer(device);
    EXPECT_TRUE(star->sprite.Texture());
    EXPECT_EQ(star->sprite.WorldSize(), (Vec2{2.8f, 2.8f}));

    // Pairs a faulty sprite value with a part of the message it must cause. The last one is
    // neither a path nor an object.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"path":"a.svg","shine":1})", "field 'sprite.shine': unknown sprite key"},
        {R"({"pivot":[0,0]})", "a sprite needs a path"},
        {R"({"path":"a.svg","ppu":0})", "pixels per unit must be positive"},
        {R"(7)", "expected a sprite path"},
    };
    for (auto& [json, message] : bad) {
        // A new capture for each case, so the count of one error does not include earlier cases.
        LogCapture logs;
        Json tree = Json::parse(R"({"name":"P","components":[{"type":"SpriteRenderer"}]})");
        // Puts the faulty value into an otherwise valid prefab, so the error can come from the
        // sprite alone.
        tree["components"][0]["sprite"] = Json::parse(json);
        EXPECT_FALSE(ParsePrefab(tree, "bad.json")) << json;
        ASSERT_EQ(logs.Count(LogLevel::Error), 1) << json;
        EXPECT_NE(logs.Lines()[0].text.find(message), std::string::npos) << logs.Lines()[0].text;
    }
}

TEST(SceneRenderer, ABrokenMeshIsReportedOnceAndNotDrawn) {
    Engine e;
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    auto& mesh = GameObject::Create("Broken").AddComponent<MeshRenderer>();
    mesh.vertices = {{0, 0}, {1, 0}, {0, 1}};
    // Three vertices allow the indices 0 to 2, so 5 points past the end.
    mesh.indices = {0, 1, 5};
    LogCapture logs;
    DrawList list;
    renderer.Build(e.scene(), list);
    // The second build meets the same broken mesh and must stay silent, or a bad mesh would fill
    // the log frame after frame.
    renderer.Build(e.scene(), list);
    EXPECT_EQ(list.Size(), 0u);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_NE(logs.Lines()[0].text.find("MeshRenderer on 'Broken'"), std::string::npos);
}

TEST(SceneRenderer, WorldCanvasesAndCamerasMapThroughTheSameWorld) {
    Engine e;
    platform::CountingRenderDevice device({1000, 2000});
    SceneRenderer renderer(device);
    auto& camObject = GameObject::Create("Camera");
    auto& cam = camObject.AddComponent<Camera>();
    cam.orthographicSize = 10;  // 100 pixels per unit on a 2000-high viewport
    camObject.transform().localPosition({1, 2, -10});
    Canvas& canvas = uibuild::OverlayCanvas();
    canvas.renderMode = RenderMode::WorldSpace;
    auto& rt = dynamic_cast<RectTransform&>(canvas.transform());
    rt.sizeDelta = {200, 100};
    // Turns canvas units into world units: 200 x 100 becomes 2 x 1, which is 200 x 100 pixels
    // again at 100 pixels per unit.
    rt.localScale({0.01f, 0.01f, 1});
    rt.localPosition({1, 2, 0});
    canvas.gameObject().AddComponent<Image>();
    DrawList list;
    // Building also hands the device's size to the camera, which the conversions and the raycasts
    // below depend on.
    renderer.Build(e.scene(), list);
    auto quads = QuadsOf(list);
    ASSERT_EQ(quads.size(), 1u);
    // The canvas shares the camera's x and y, so it is centred on (500, 1000); half its size less
    // gives the corner (400, 950).
    EXPECT_EQ(quads[0].dest, (Rect{400, 950, 200, 100})) << "2x1 units in the camera's middle";
    EXPECT_EQ(cam.viewportSize(), (Vec2{1000, 2000})) << "the camera takes the device's size";
    // One unit right and one up from the camera's middle: 500 + 100 and 1000 - 100, as screen y
    // runs down. The z value passes through unchanged both ways.
    EXPECT_EQ(cam.WorldToScreenPoint({2, 3, 0}), (Vec3{600, 900, 0}));
    EXPECT_EQ(cam.ScreenToWorldPoint({600, 900, 5}), (Vec3{2, 3, 5}));
    EXPECT_EQ(Camera::main(), &cam);
    auto& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EXPECT_EQ(events.Raycast({500, 1000}), &canvas.gameObject()) << "hit through the camera";
    // x = 350 is left of the canvas, which starts at 400.
    EXPECT_EQ(events.Raycast({350, 1000}), nullptr);
}

TEST(Image, SetNativeSizeUsesTheSpritesPixels) {
    Engine e;
    platform::CountingRenderDevice device;
    // The counting device reads no art, so the test tells it how large the texture is.
    device.SetTextureSize("art/desk/star_sticker.svg", {280, 260});
    SceneRenderer renderer(device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& rt = uibuild::Ui("Star", &canvas.transform(), {10, 10});
    rt.anchorMin = {0, 0};
    // The anchors alone make the image 540 wide on a 1080 canvas, so SetNativeSize has to take
    // that stretch off to reach 280.
    rt.anchorMax = {0.5f, 0};
    auto& image = rt.gameObject().AddComponent<Image>();
    image.sprite = Sprite("art/desk/star_sticker.svg");
    // The stretch depends on the parent's size, so the canvas is laid out before SetNativeSize.
    canvas.UpdateLayout({1080, 1920});
    image.SetNativeSize();
    EXPECT_EQ(rt.rect().size(), (Vec2{280, 260})) << "whatever the anchors' stretch";
    image.sprite.pixelsPerUnit = 200;
    image.SetNativeSize();
    // 200 pixels per unit against the default 100 halves 280 x 260 to 140 x 130.
    EXPECT_EQ(rt.rect().size(), (Vec2{140, 130})) << "a denser sprite is smaller";
}

// A picture of part of the scene shows its subject as it stood when asked, drawn once the
// raster worker has its art, so no frame rasterises it; quitting draws what still waits.
TEST(SceneRenderer, PicturesWaitForTheirArtOffTheFrame) {
    Engine e;
    platform::HeadlessRenderDevice device(100, 200, kAssets);
    ASSERT_TRUE(device.ok());
    SceneRenderer renderer(device);
    auto& sticker = GameObject::Create("Sticker");
    sticker.AddComponent<SpriteRenderer>().sprite = Sprite("art/ui/check.svg");
    std::vector<PixelBuffer> got;
    // The area runs from -2 to 2 on both axes at 30 pixels per unit, on black. The callback runs
    // inside ServePictures, so got shows which call delivered a picture.
    auto ask = [&](GameObject* subject) {
        e.pictures().Ask({Ref<GameObject>(subject),
                          {-2, -2, 4, 4},
                          120,
                          120,
                          Color::Black(),
                          [&](PixelBuffer p) { got.push_back(std::move(p)); }});
    };
    // Counts pixels with clearly visible red. The black background adds none, so a high count
    // means the sticker was drawn.
    auto painted = [](const PixelBuffer& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 100 ? 1 : 0;
        return n;
    };

    ask(&sticker);
    // A picture passes through three calls: this one finds the art missing, the next draws, and
    // the one after reads the pixels back.
    renderer.ServePictures(e.pictures());
    EXPECT_TRUE(got.empty()) << "its art is still on the worker";
    // At (50, 50) it is far outside the area, so a picture taken from the live scene would come
    // out black.
    sticker.transform().localPosition({50, 50, 0});  // moved off the area after asking
    // Waits for the worker instead of relying on timing, so the next call is sure to find the art
    // ready.
    device.WaitForArt();
    renderer.ServePictures(e.pictures());
    EXPECT_TRUE(got.empty()) << "drawn in this frame, read back from the next";
    renderer.ServePictures(e.pictures());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].width, 120);
    EXPECT_GT(painted(got[0]), 100) << "drawn where it stood when asked";
    // The worker made the raster, so drawing did not have to.
    EXPECT_EQ(device.Stats().rastersOnDraw, 0);

    ask(nullptr);
    renderer.ServePictures(e.pictures());
    // With nothing to draw, the callback gets its empty picture in the very next call instead of
    // being dropped.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].Empty()) << "no subject, no picture";

    sticker.transform().localPosition({0, 0, 0});
    sticker.transform().localScale({3, 3, 1});  // wants a larger raster the worker has not made
    ask(&sticker);
    // The flag finishes waiting pictures at once: this one call draws, reads back and delivers,
    // without WaitForArt and though the larger raster was not ready.
    renderer.ServePictures(e.pictures(), true);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_GT(painted(got[2]), 100);
}
