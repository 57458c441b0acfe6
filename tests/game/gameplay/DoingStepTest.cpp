/*
 * Builds a level of a single step in code and checks what DoingStep does for every kind of step:
 * marking its choices, playing the intro and replaying after an undo. OneStepLevel wires the page,
 * overlay, item and two choices together, and its type parameter picks a plain DoingStep or one
 * with another step type. Except for the test that calls SetLevel directly, the tests let the
 * level run by stepping time and then read its state and the posted events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/gameplay/level/Level.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// A step kind of its own, as the interactive kinds are: it only sets its type.
struct TearLikeStep : DoingStep {
    void Awake() override { stepType = StepType::TEAR; }
};

// A level built in code around one step of type T with an item and two choices.
template <class T>
struct OneStepLevel {
    HeadlessWorld w;
    // The world above must exist before these initializers create objects, so w is declared first.
    GameObject& root = GameObject::Create("Level");
    GameObject& page = GameObject::Create("Inside");
    SpriteRenderer& fade = GameObject::Create("FadePlay").AddComponent<SpriteRenderer>();
    T* step = nullptr;
    Item* item = nullptr;
    Level* level = nullptr;

    OneStepLevel(Step kind, StepInsertType insert) {
        page.AddComponent<SpriteRenderer>();
        // The starting colour the fade tests compare with: it stays at alpha 0.6 when no fade runs
        // and ends at 0 when one does.
        fade.color = {0, 0, 0, 0.6f};
        auto& stepObject = GameObject::Create("Step");
        stepObject.transform().SetParent(&root.transform());
        step = &stepObject.AddComponent<T>();
        step->step = kind;
        step->stepInsertType = insert;
        auto& itemObject = GameObject::Create("Item");
        itemObject.transform().SetParent(&stepObject.transform());
        itemObject.AddComponent<SpriteRenderer>();
        item = &itemObject.AddComponent<Item>();
        item->Lock(true);
        item->moveDistance = 5;
        step->item.Reset(item);
        for (const char* name : {"a", "b"}) {
            auto info = std::make_shared<ItemInfo>();
            info->name = name;
            info->spr = engine::Sprite(std::string("art/") + name + ".svg");
            step->itemInfos->push_back(info);
        }
        level = &root.AddComponent<Level>();
        // These references are set after AddComponent has returned, so they must all be in place
        // before the first frame is stepped.
        level->bookInside.Reset(&page.transform());
        level->fadePlay.Reset(&fade);
        // With one step, index 0 is both the first and the last, so an undo has no earlier step to
        // return to.
        level->stepDatas = {engine::Ref<DoingStep>(step)};
    }
    // Set-up, splash and the intro's fall.
    void PlayToIdle() { w.StepSeconds(1.0); }
};

}  // namespace

TEST(DoingStep, SetLevelStampsTheStepOnItsChoices) {
    OneStepLevel<TearLikeStep> l(Step::DECORATE, StepInsertType::SINGLE);
    // No frame has been stepped, so finding TEAR on the choices shows that Awake set the type
    // before SetLevel copied it.
    l.step->SetLevel(*l.level);
    EXPECT_EQ(l.step->thisLevel.Get(), l.level);
    for (auto& info : *l.step->itemInfos) {
        EXPECT_EQ(info->stepType, StepType::TEAR);
        EXPECT_EQ(info->step, Step::DECORATE);
    }
}

TEST(DoingStep, SingleStepOfAnotherKindGetsNoTrayNoFadeAndHidesItsItem) {
    OneStepLevel<TearLikeStep> l(Step::TEXT_PAPER, StepInsertType::SINGLE);
    l.PlayToIdle();
    EXPECT_EQ(l.level->state(), States::IDLE);
    EXPECT_FALSE(l.item->gameObject().activeSelf());
    EXPECT_TRUE(l.w.PostsOf(EventID::SelectItem).empty());
    EXPECT_TRUE(l.w.PostsOf(EventID::SelectMultipleItem).empty());
    EXPECT_EQ(l.fade.color, (engine::Color{0, 0, 0, 0.6f}));
}

TEST(DoingStep, SingleSelectStepFallsDrawsAbovePageAndFadesTheOverlay) {
    OneStepLevel<DoingStep> l(Step::MAIN_POSTER, StepInsertType::SINGLE);
    // Gives the page one child, so the sorting order of 3 below is checked with something already
    // placed.
    GameObject::Create("Placed").transform().SetParent(&l.page.transform());
    l.w.StepSeconds(0.35);  // splash over: the item starts its half-second fall
    EXPECT_TRUE(l.item->isLock());
    EXPECT_EQ(l.item->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 3);
    // Now at 0.90 s, past the end of a fall that began by 0.35 s and lasts 0.5 s, so the item is
    // unlocked and its tray has opened once.
    l.w.StepSeconds(0.55);
    EXPECT_FALSE(l.item->isLock());
    EXPECT_EQ(l.w.PostsOf(EventID::SelectItem).size(), 1u);
    l.w.StepSeconds(0.52);
    // Compared exactly at 1.42 s, so the fade must have finished on zero and not merely come near
    // it.
    EXPECT_EQ(l.fade.color, (engine::Color{0, 0, 0, 0}));
}

TEST(DoingStep, UndoInAFirstMultipleStepWithNothingPlacedReplaysIt) {
    OneStepLevel<DoingStep> l(Step::STICKER, StepInsertType::MULTIPLE);
    l.PlayToIdle();
    ASSERT_EQ(l.level->state(), States::IDLE);
    l.w.Post(EventID::UndoStep);
    EXPECT_EQ(l.level->currentStepIndex, 0);
    // Two frames are enough to be idle again, so the replay does not wait through the splash and
    // fall.
    l.w.Step(2);
    EXPECT_EQ(l.level->state(), States::IDLE);
    EXPECT_EQ(l.w.PostsOf(EventID::SelectMultipleItem).size(), 2u);
    EXPECT_EQ(l.w.PostsOf(EventID::DisableNextStep).size(), 3u);  // two intros, one undo
    EXPECT_EQ(l.w.PostsOf(EventID::CanUndo).back().param, EventParam(false));
}
