/*
 * Checks how meshes get from components into a draw list, and how art is rasterised at a given
 * width. The mesh tests share Frame, which sets up an engine, a counting device, a renderer and a
 * camera; they build a list and read back the geometry's positions and colours. The last test
 * needs real pixels, so it uses the headless device and the project's assets instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshImage.h"
#include "engine/view/CanvasLayout.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// The pointers lead into the list's own commands, so the list must outlive them and stay
// unchanged.
std::vector<const GeometryCommand*> GeometryOf(const DrawList& list) {
    std::vector<const GeometryCommand*> out;
    for (auto& c : list.Commands())
        if (auto* g = std::get_if<GeometryCommand>(&c)) out.push_back(g);
    return out;
}

// An engine with a camera and a renderer that counts what it would draw.
struct Frame {
    // The order of the members matters: the renderer takes the device, and the camera's object is
    // created while the engine already exists.
    Engine e;
    platform::CountingRenderDevice device;
    SceneRenderer renderer{device};
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
};

}  // namespace

// An interface mesh draws in its element's space, tinted per vertex and by its colour,
// and a screen canvas stays on the screen whatever its parents do.
TEST(MeshImage, DrawsOnItsCanvasWhateverTheCanvasParentDoes) {
    Frame f;
    auto& holder = GameObject::Create("Level");
    // If the canvas followed its parent, this would shift the piece and halve its 100-pixel edges
    // to 50.
    holder.transform().localPosition({3, 2, 0});
    holder.transform().localScale({0.5f, 0.5f, 1});
    auto& canvas = uibuild::OverlayCanvas();
    canvas.transform().SetParent(&holder.transform(), false);
    auto& piece = uibuild::Ui("Piece", &canvas.transform(), {100, 100});
    auto& mesh = piece.gameObject().AddComponent<MeshImage>();
    mesh.vertices = {{0, 0}, {100, 0}, {0, 100}};
    mesh.uv = {{0, 1}, {1, 1}, {0, 0}};
    mesh.colors = {{0, 0, 0, 0.5f}, Color::White(), Color::White()};
    mesh.indices = {0, 1, 2};
    mesh.color = {1, 1, 1, 0.5f};
    // Build places nothing itself, so the canvas must be laid out first.
    LayOutCanvases(f.e.scene(), f.device.ViewportSize());
    DrawList list;
    f.renderer.Build(f.e.scene(), list);
    auto geometry = GeometryOf(list);
    ASSERT_EQ(geometry.size(), 1u);
    auto v = list.Vertices(*geometry[0]);
    const Vec2 viewport = f.device.ViewportSize();
    // Screen canvas: pixels, y up from the bottom-left; the piece sits at its centre.
    EXPECT_NEAR(v[0].position.x, viewport.x / 2, 1e-3);
    EXPECT_NEAR(v[0].position.y, viewport.y / 2, 1e-3);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 100, 1e-3)
        << "the parent's scale is not applied";
    // The list's y runs downwards, so a vertex 100 above the piece's centre has a y that is 100
    // smaller.
    EXPECT_NEAR(v[2].position.y - v[0].position.y, -100, 1e-3);
    // Vertex alpha times mesh alpha: 0.5 * 0.5 = 0.25 here, and 1 * 0.5 = 0.5 for a white vertex.
    EXPECT_FLOAT_EQ(v[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(v[1].color.a, 0.5f);
    Vec2 local;
    ASSERT_TRUE(Canvas::ScreenToLocal(piece, {viewport.x / 2 + 10, viewport.y / 2 - 20}, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
}

TEST(MeshRenderer, AStandInSortsAndFadesWithItsSprite) {
    Frame f;
    auto& g = GameObject::Create("Piece");
    auto& sprite = g.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite("art/ui/panel.svg");
    // The sprite no longer draws, but the mesh still takes its order and colour from it.
    sprite.enabled(false);
    auto& mesh = g.AddComponent<MeshRenderer>();
    mesh.texture = sprite.sprite;
    mesh.vertices = {{0, 0}, {1, 0}, {0, 1}};
    mesh.indices = {0, 1, 2};
    mesh.standInFor.Reset(&sprite);
    auto& over = GameObject::Create("Over").AddComponent<SpriteRenderer>();
    over.sprite = Sprite("art/ui/solid.svg");
    over.sortingOrder = 5;
    DrawList list;
    // Set after the link was made, so the test also shows that Build reads the sprite's current
    // values: 9 puts the mesh above the other sprite's 5.
    sprite.sortingOrder = 9;  // now above the other sprite
    sprite.color = {1, 1, 1, 0.4f};
    f.renderer.Build(f.e.scene(), list);
    ASSERT_EQ(list.Size(), 2u);
    auto* g0 = std::get_if<GeometryCommand>(&list.Commands()[1]);
    ASSERT_NE(g0, nullptr) << "the mesh draws last, at its sprite's order";
    EXPECT_FLOAT_EQ(list.Vertices(*g0)[0].color.a, 0.4f);
}

TEST(HeadlessRenderDevice, ArtPixelsRasterisesAtTheAskedWidth) {
    platform::HeadlessRenderDevice device(64, 64,
                                          std::filesystem::path(PAGECRAFT_SOURCE_DIR) / "assets");
    ASSERT_TRUE(device.ok());
    // Only the width is asked for; the height follows from the art's proportions.
    PixelBuffer art = device.ArtPixels("art/stickers/heart.svg", 140);
    ASSERT_EQ(art.width, 140);
    EXPECT_EQ(art.height, 140);
    EXPECT_GT(art.At(70, 70).a, 200) << "the heart's middle is opaque";
    EXPECT_EQ(art.At(2, 2).a, 0) << "its corner is not";
    EXPECT_TRUE(device.ArtPixels("art/none.svg", 10).Empty());
    // A path that climbs out of the asset folder gives an empty buffer, as a missing file does.
    EXPECT_TRUE(device.ArtPixels("../outside.svg", 10).Empty());
}
