/*
 * Checks the order in which sprites, sorting groups and canvases are painted. A case lists its
 * objects as plain rows; Painted builds them in a fresh engine, has SceneRenderer fill a draw
 * list, and turns the quads back into names to compare with the expected order. The link between a
 * quad and its object is the colour: a drawable gets its own red value, which survives into the
 * quad's tint. No layout or real drawing takes place, since the order alone matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/CountingRenderDevice.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// One object of a case: S a sprite, G a sorting group, GS a group with its own sprite,
// O an overlay canvas, W a canvas drawn by the camera, I an image on a canvas,
// X an inactive sprite, D a sprite whose renderer is disabled.
struct Item {
    // An empty parent puts the object at the root. Layer and order are ignored for I, which is
    // painted in its canvas's place.
    std::string name, parent, kind, layer;
    int order = 0;
};

struct Case {
    const char* what;
    std::vector<Item> items;
    std::vector<std::string> expected;
};

// Builds the case and gives the names of what the draw list paints, in order. Each
// drawable is told apart by the red channel of its colour.
std::vector<std::string> Painted(const std::vector<Item>& items) {
    Engine e;
    RegisterEngineComponents();
    GameObject::Create("Camera").AddComponent<Camera>();
    std::map<std::string, GameObject*> byName;
    // The empty name takes index 0, so the first drawable has red 1/255 and plain black stands for
    // no object. One byte of red leaves room for 255 drawables in a case.
    std::vector<std::string> names{""};
    auto colour = [&](const std::string& name) {
        names.push_back(name);
        return Color{static_cast<float>(names.size() - 1) / 255.f, 0, 0, 1};
    };
    for (const Item& it : items) {
        // The parent is looked up among the objects already built, so a row must come after its
        // parent's; at() throws otherwise.
        Transform* parent = it.parent.empty() ? nullptr : &byName.at(it.parent)->transform();
        GameObject* g;
        if (it.kind == "O" || it.kind == "W" || it.kind == "I") {
            g = &uibuild::Ui(it.name.c_str(), parent).gameObject();
            if (it.kind == "I") {
                g->AddComponent<Image>().color = colour(it.name);
            } else {
                auto& c = g->AddComponent<Canvas>();
                c.renderMode =
                    it.kind == "O" ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera;
                c.sortingLayerName = it.layer.empty() ? "Default" : it.layer;
                c.sortingOrder = it.order;
            }
        } else {
            g = &GameObject::Create(it.name);
            if (parent) g->transform().SetParent(parent, false);
            if (it.kind == "G" || it.kind == "GS") {
                // A GS object gives the same layer and order to its group and to its own sprite.
                auto& sg = g->AddComponent<SortingGroup>();
                sg.sortingLayerName = it.layer;
                sg.sortingOrder = it.order;
            }
            if (it.kind != "G") {
                auto& sr = g->AddComponent<SpriteRenderer>();
                sr.sprite = Sprite("art/any.svg");
                sr.sortingLayerName = it.layer;
                sr.sortingOrder = it.order;
                // Inactive and disabled sprites get a name too, so one painted by mistake would
                // appear in the result.
                sr.color = colour(it.name);
                if (it.kind == "D") sr.enabled(false);
            }
            if (it.kind == "X") g->SetActive(false);
        }
        byName[it.name] = g;
    }
    platform::CountingRenderDevice device;
    SceneRenderer renderer(device);
    DrawList list;
    renderer.Build(e.scene(), list);
    std::vector<std::string> out;
    // Rounding undoes the division by 255: a tint of 3/255 gives names[3].
    for (const DrawCommand& c : list.Commands())
        if (auto* q = std::get_if<QuadCommand>(&c))
            out.push_back(names.at(static_cast<std::size_t>(std::lround(q->tint.r * 255))));
    return out;
}

}  // namespace

TEST(DrawOrder, FollowsLayersOrdersGroupsAndCanvases) {
    // In the nested case G1's own sprite (0) comes first, then G2 (1) as a whole with c (-3)
    // before b (3), then d (2) and a (5). Only then comes e, whose order 1 competes with G1 and
    // not with what is inside it. Likewise g1 stays below l although its layer is higher, because
    // G sorts at Default 1 and l at Default 2.
    const Case cases[] = {
        {"layer, then order, then scene order",
         {{"a", "", "S", "Gameplay", 0},
          {"b", "", "S", "Default", 5},
          {"c", "", "S", "Default", 5},
          {"d", "", "S", "Default", -1},
          {"e", "", "S", "UI", -100}},
         {"d", "b", "c", "a", "e"}},
        {"a group sorts as one unit at its own layer and order",
         {{"G", "", "G", "Default", 1},
          {"g1", "G", "S", "Gameplay", 10},
          {"g2", "G", "S", "Default", 0},
          {"l", "", "S", "Default", 2},
          {"m", "", "S", "Default", 0}},
         {"m", "g2", "g1", "l"}},
        {"groups nest; a group's own renderer is inside it",
         {{"G1", "", "GS", "Default", 0},
          {"a", "G1", "S", "Default", 5},
          {"G2", "G1", "G", "Default", 1},
          {"b", "G2", "S", "Default", 3},
          {"c", "G2", "S", "Default", -3},
          {"d", "G1", "S", "Default", 2},
          {"e", "", "S", "Default", 1}},
         {"G1", "c", "b", "d", "a", "e"}},
        {"camera canvases sort with the world; overlays come last by order",
         {{"O2", "", "O", "", 2},
          {"j1", "O2", "I", "", 0},
          {"O1", "", "O", "", 1},
          {"i1", "O1", "I", "", 0},
          {"i2", "O1", "I", "", 0},
          {"i3", "i1", "I", "", 0},
          {"s", "", "S", "UI", 100},
          {"W", "", "W", "Default", 3},
          {"w1", "W", "I", "", 0},
          {"t", "", "S", "Default", 4}},
         {"w1", "t", "s", "i1", "i3", "i2", "j1"}},
        {"inactive objects and disabled renderers draw nothing",
         {{"a", "", "S", "Default", 0},
          {"x", "", "X", "Default", 0},
          {"under", "x", "S", "Default", 0},
          {"d", "", "D", "Default", 0},
          {"b", "", "S", "Default", 0}},
         {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Painted(c.items), c.expected) << c.what;
}
