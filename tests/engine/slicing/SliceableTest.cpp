/*
 * Checks cutting a picture by a line, from the geometry up to touch input. Slice takes two world
 * points, cuts the outline and passes a SliceResult to the callback before it returns. The owner
 * can then drop pieces through that result and choose which object is the origin. SliceLineDrawer
 * feeds the same path from a touch stroke, calling for a cut when the finger lifts.
 */
#include "engine/slicing/Sliceable.h"

#include <gtest/gtest.h>

#include "engine/SceneInput.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/HeadlessWorld.h"
#include "support/UiBuild.h"

namespace {
using engine::GameObject;
using engine::Sliceable;
using engine::Vec2;

// A 4 x 2 picture at (1, 0): local x in [-2, 2], y in [-1, 1].
Sliceable& MakePicture(const char* name = "Picture") {
    auto& g = GameObject::Create(name);
    g.transform().position({1, 0, 0});
    g.AddComponent<engine::SpriteRenderer>().sortingOrder = 7;
    auto& s = g.AddComponent<Sliceable>();
    // Corners are in local units, so a world x is 1 more than the local one and the picture spans
    // world x -1 to 3. Its area is 4 * 2 = 8.
    s.outline = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
    return s;
}

TEST(Sliceable, ACutReshapesTheObjectAndMakesOnePiecePerPart) {
    HeadlessWorld w;
    Sliceable& s = MakePicture();
    std::vector<float> areas;
    std::size_t objects = 0;
    // The values are copied out for the checks that follow Slice, since `r` is only a reference
    // handed to the callback.
    s.SetSliceCallback([&](engine::SliceResult& r) {
        areas = r.areas;
        objects = r.objects.size();
        EXPECT_EQ(r.originObject.Get(), &s.gameObject());
    });
    w.Step();
    EXPECT_FALSE(s.Slice({5, -5}, {5, 5}));  // misses
    EXPECT_TRUE(s.Slice({0, -5}, {0, 5}));   // world x 0 is local x -1
    ASSERT_EQ(areas.size(), 2u);
    // A cut at local x -1 leaves strips 1 and 3 wide and 2 high, so areas of 2 and 6. The order of
    // the parts is left open, hence the sum and the minimum.
    EXPECT_NEAR(areas[0] + areas[1], 8, 1e-3f);
    EXPECT_NEAR(std::min(areas[0], areas[1]), 2, 1e-3f);
    EXPECT_EQ(objects, 2u);
    EXPECT_TRUE(s.IsCut());
    EXPECT_FALSE(s.gameObject().GetComponent<engine::SpriteRenderer>()->enabled());
    auto* mesh = s.gameObject().GetComponent<engine::MeshRenderer>();
    // The part left on the object has four corners, so two triangles. The sprite renderer is
    // switched off but still supplies the sorting, so the mesh is drawn at the picture's old
    // depth.
    EXPECT_EQ(mesh->indices.size(), 6u);
    EXPECT_EQ(&mesh->SortingSource(), s.gameObject().GetComponent<engine::SpriteRenderer>());
    EXPECT_EQ(s.gameObject().GetComponent<engine::PolygonCollider2D>()->points.size(),
              s.polygon().size());
    s.enabled(false);
    // A disabled Sliceable refuses even a line through the middle of its old outline.
    EXPECT_FALSE(s.Slice({1, -5}, {1, 5}));
}

TEST(SliceResult, RemoveAndSelectTheOrigin) {
    HeadlessWorld w;
    Sliceable& s = MakePicture();
    engine::SliceResult kept;
    int dropped = 0;
    // Takes the place of the usual way to drop a piece, so the test can count the calls and just
    // hide the object.
    s.dropPiece = [&](GameObject& g) {
        ++dropped;
        g.SetActive(false);
    };
    // Copying the result keeps it usable after the callback, so pieces can be removed later.
    s.SetSliceCallback([&](engine::SliceResult& r) { kept = r; });
    w.Step();
    ASSERT_TRUE(s.Slice({0, -5}, {0, 5}));
    engine::Ref<GameObject> before = kept.originObject;
    kept.SelectNewOrigin();  // two objects: unchanged, logged
    EXPECT_EQ(kept.originObject, before);
    EXPECT_EQ(w.Logged("ERROR gameObject count = 2").size(), 1u);
    // An index out of range is refused without dropping anything: `dropped` is 1 only after the
    // next call.
    EXPECT_FALSE(kept.RemovePolygon(5));
    ASSERT_TRUE(kept.RemovePolygon(0));
    EXPECT_EQ(dropped, 1);
    kept.SelectNewOrigin();
    // With a single object left the choice is clear, and it becomes the origin.
    ASSERT_EQ(kept.objects.size(), 1u);
    EXPECT_EQ(kept.originObject, kept.objects[0]);
}

TEST(SliceLineDrawer, AStrokeOffTheInterfaceCutsAndShowsItsLine) {
    HeadlessWorld w;
    auto& cam = GameObject::Create("Camera").AddComponent<engine::Camera>();
    cam.viewportSize({540, 960});
    Sliceable& s = MakePicture();
    auto& drawer = GameObject::Create("Cutter").AddComponent<engine::SliceLineDrawer>();
    int cuts = 0;
    s.SetSliceCallback([&](engine::SliceResult&) { ++cuts; });
    w.Step();
    // Touches are given in screen pixels, so world points go through the camera first.
    auto screen = [&](Vec2 world) { return cam.WorldToScreenPoint({world.x, world.y, 0}).xy(); };
    auto& raw = w.engine().input().raw;
    // Each touch event gets its own step, so that press, move and release are handled in separate
    // frames. World x 0.5 lies inside the picture's span, so the full stroke crosses it.
    raw.TouchDown(2, screen({0.5f, -3}));
    w.Step();
    raw.TouchMove(2, screen({0.5f, 3}));
    w.Step();
    EXPECT_TRUE(drawer.IsStroking());
    auto* line =
        drawer.transform().Find("CutLine")->gameObject().GetComponent<engine::LineRenderer>();
    // The line is a single quad of two triangles while the finger is down, and is emptied when the
    // stroke ends.
    EXPECT_EQ(line->indices.size(), 6u);
    raw.TouchUp(2, screen({0.5f, 3}));
    w.Step();
    EXPECT_EQ(cuts, 1);
    EXPECT_TRUE(line->indices.empty());
    // A stroke that starts on the interface is no cut.
    engine::ConnectInputToScene(w.engine().input().hooks);
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& hud = uibuild::OverlayCanvas("Hud");
    hud.UpdateLayout({540, 960});
    auto& button = uibuild::Ui("Button", &hud.transform(), {540, 200}, {0, -380});
    button.gameObject().AddComponent<engine::Image>();
    // Laid out again because the button was added after the first pass.
    hud.UpdateLayout({540, 960});
    raw.TouchDown(2, {270, 900});
    w.Step();
    // The finger leaves the button and moves up over the picture, yet no stroke begins: where the
    // touch started decides.
    raw.TouchMove(2, screen({1.5f, 3}));
    w.Step();
    EXPECT_FALSE(drawer.IsStroking());
    raw.TouchUp(2, screen({1.5f, 3}));
    w.Step();
    EXPECT_EQ(cuts, 1);
    // Switched off: strokes do nothing.
    engine::SliceLineDrawer::SetDrawing(false);
    raw.TouchDown(2, screen({1.5f, -3}));
    w.Step();
    raw.TouchUp(2, screen({1.5f, 3}));
    w.Step();
    EXPECT_EQ(cuts, 1);
}

}  // namespace
