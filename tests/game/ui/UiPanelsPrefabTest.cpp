/*
 * Loads the panel prefab into a headless world and follows its slide-in from the first frame to
 * rest, checking that the animation settings came out of the scene file and that no error was
 * logged on the way.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimation.h"
#include "support/HeadlessWorld.h"

using game::UIAnimation;
using game::UIAnimStatus;

TEST(UiPanelsPrefab, ThePanelSlidesInFromTheBottom) {
    HeadlessWorld w(0.05f);
    engine::RegisterEngineComponents();  // the world registers only input and game types
    engine::GameObject* root = w.LoadPrefab("scenes/ui_panels.json");
    ASSERT_NE(root, nullptr);
    engine::Transform* panel = root->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* anim = panel->gameObject().GetComponent<UIAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->animationIn, UIAnimation::Type::SlideIn);
    EXPECT_EQ(anim->startPos, UIAnimation::MovePosition::BottomScreenEdge);
    // One frame of 0.05 s starts the show while the panel is still below its place; the 0.5 s
    // after it are enough to bring it to rest at (0, 0).
    w.Step();
    EXPECT_EQ(anim->status, UIAnimStatus::IsAnimationShow);
    EXPECT_LT(anim->GetRectTransform()->anchoredPosition.y, 0);
    w.StepSeconds(0.5);
    EXPECT_EQ(anim->status, UIAnimStatus::IsShow);
    EXPECT_EQ(anim->GetRectTransform()->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
}
