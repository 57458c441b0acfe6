/*
 * Takes input components from JSON text through a parsed prefab to a live object, checking that
 * their fields survive both steps. Registration has to come before parsing, which finds the
 * components by their type names, and an Engine exists before anything is instantiated.
 */
#include "engine/input/InputComponents.h"

#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/input/Button2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/input/PinchScale.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

TEST(InputComponents, LoadFromPrefabsAndCopyWithInstantiate) {
    RegisterInputComponents();
    RegisterInputComponents();  // twice is harmless
    Engine e;
    auto tpl = ParsePrefab(Json::parse(R"({
        "name": "Sticker",
        "components": [
            { "type": "PinchScale", "clamp": true, "minScale": 0.5, "maxScale": 2,
              "use": { "ignoreStartedOverGui": false, "requiredFingerCount": 2 } },
            { "type": "CircleCollider2D", "radius": 1.5, "offset": [0.5, 0], "isTrigger": true },
            { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] },
            { "type": "Button2D", "interactable": false }
        ] })"),
                           "sticker.json");
    ASSERT_TRUE(tpl);
    // The checks below read the instantiated object, not the template, so a field lost in loading
    // or in copying would show up.
    GameObject* copy = &Instantiate(*tpl);
    auto* pinch = copy->GetComponent<PinchScale>();
    ASSERT_TRUE(pinch);
    EXPECT_TRUE(pinch->clamp);
    EXPECT_FLOAT_EQ(pinch->maxScale, 2);
    // Comes from the nested `use` object, so a filter inside a component is read field by field
    // too.
    EXPECT_FALSE(pinch->use.ignoreStartedOverGui);
    EXPECT_EQ(pinch->use.requiredFingerCount, 2);
    auto* circle = copy->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius, 1.5f);
    EXPECT_EQ(circle->offset, (Vec2{0.5f, 0}));
    EXPECT_TRUE(circle->isTrigger);
    // The list arrives whole, with its three corners.
    EXPECT_EQ(copy->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    EXPECT_FALSE(copy->GetComponent<Button2D>()->interactable);
}

}  // namespace
