/*
 * Plays a level in a headless world up to its seal step, stamps seals with dragged tools and
 * checks the marks left on the page. SealWorld's constructor gets the earlier steps out of the
 * way, and the tests then stamp through StampAt or place the tool themselves. Time moves only when
 * a test steps the world, so each can look at the level's records and posted events during the
 * press, after it, or across a change of step.
 */
#include "game/gameplay/steps/DoingStepSeals.h"

#include <gtest/gtest.h>

#include "game/gameplay/LevelPlayer.h"
#include "game/util/Util.h"

using game::EventID;

namespace {

// The fourth level played to its seal tray (a strip of tape laid on the way).
struct SealWorld {
    // Stays first: screen and p are built from w, and members are destroyed in reverse order, so
    // the world outlives both.
    HeadlessWorld w;
    LevelScreen screen{w};
    LevelPlayer p{w, "levels/Level_4.json"};
    static constexpr std::size_t kSealStep = 3;

    SealWorld() {
        p.ChooseSingle(0, 0);
        p.ChooseSingle(1, 0);
        p.Place(2, 0);
        // The roll needs this time to land before a drag can lay tape from it.
        w.StepSeconds(0.7);
        screen.Drag({-2, 4}, {1, 4});
        p.Next();
    }
    game::DoingStepSeals& Seals() {
        // The cast is unchecked, so kSealStep must go on naming a DoingStepSeals in Level_4.
        return static_cast<game::DoingStepSeals&>(p.StepAt(kSealStep));
    }
    // Drops the tool of `choice`, drags it to `to` and lifts the finger there.
    void StampAt(int choice, engine::Vec2 to) {
        p.Place(kSealStep, choice);
        w.StepSeconds(0.7);
        // Read after the wait, so that the finger goes down where the tool has come to rest.
        const engine::Vec3 at = Seals().itemWithAnimation->transform().position();
        screen.Drag({at.x, at.y}, to);
    }
};

}  // namespace

TEST(DoingStepSeals, TheStampPlaysItsPressAndTheSealStaysWhereTheFingerLifted) {
    SealWorld s;
    auto& seals = s.Seals();
    s.StampAt(2, {-1.5f, -3});
    auto* tool = seals.itemWithAnimation.Get();
    EXPECT_TRUE(tool->gameObject().activeSelf()) << "pressing";
    EXPECT_EQ(seals.anim->track().animation->name, "stamp");
    EXPECT_NEAR(tool->transform().position().x, -1.5f, 0.05f) << "the tool did not jump home";
    s.w.StepSeconds(0.7);
    EXPECT_FALSE(tool->gameObject().activeSelf());
    auto& placed = s.p.level->listTransformItem.back();
    EXPECT_NEAR(placed.bookTransform->position().x, -1.5f, 0.05f);
    EXPECT_NEAR(placed.bookTransform->position().y, -3, 0.05f);
    EXPECT_EQ(placed.step, game::Step::SEALS);
    EXPECT_EQ(
        placed.bookTransform->gameObject().GetComponent<engine::SpriteRenderer>()->sprite.path,
        "art/seals/seal_flower.svg");
}

TEST(DoingStepSeals, ASealStampedJustBeforeTheNextStepIsRecordedForItsOwnStep) {
    SealWorld s;
    s.StampAt(0, {1, 1});
    const std::int32_t sealIndex = s.p.level->currentStepIndex;
    s.w.StepSeconds(0.75);  // the press is over, the tray not yet back
    // Counted before NextStep, so the loop below looks only at trays opened from here on.
    const std::size_t trays = s.w.PostsOf(EventID::SelectMultipleItem).size();
    s.w.Post(EventID::NextStep);
    s.w.StepSeconds(1.5);
    auto& placed = s.p.level->listTransformItem;
    // Searched by kind, because the seal's record need not be the last one after the step change.
    auto seal = std::find_if(placed.begin(), placed.end(),
                             [](auto& p) { return p.step == game::Step::SEALS; });
    ASSERT_NE(seal, placed.end());
    EXPECT_EQ(seal->stepIndex, sealIndex);
    for (std::size_t i = trays; i < s.w.PostsOf(EventID::SelectMultipleItem).size(); ++i)
        EXPECT_NE(s.w.PostsOf(EventID::SelectMultipleItem)[i].param.AsItemList(),
                  s.Seals().itemInfos.get())
            << "the seal tray does not come back over the next step";
}

TEST(Util, AnUnknownAnimationLastsNothingAndIsLogged) {
    SealWorld s;
    s.p.Place(SealWorld::kSealStep, 1);  // the tool wakes with its skeleton
    s.w.Step();
    auto* anim = s.Seals().anim.Get();
    EXPECT_GT(game::Util::GetSkeletonAnimDuration("stamp", anim), 0.5f);
    EXPECT_EQ(game::Util::GetSkeletonAnimDuration("wobble", anim), 0);
    EXPECT_EQ(s.w.Logged("has no animation named wobble").size(), 1u);
    game::Util::DisplaySkeletonAnim("stamp", anim, false, 1, true);
    EXPECT_FLOAT_EQ(anim->track().trackTime, anim->track().AnimationEnd()) << "skipped to its end";
}
