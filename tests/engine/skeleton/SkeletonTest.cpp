/*
 * Checks skeletons from JSON text to drawn slots. ParseSkeleton yields shared, constant data; a
 * Skeleton poses it, with Apply writing local bone values and slot states and UpdateWorld carrying
 * the bones through their parents. SkeletonAnimation does this for a game object, drawing one
 * renderer per slot under a SortingGroup. HeadlessWorld comes first in the tests that need an
 * engine, and its captured log is how faults are observed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/HeadlessWorld.h"

using engine::ParseSkeleton;
using engine::Skeleton;
using engine::SkeletonCurve;

namespace {

// A root, an arm one unit to the right, a hand one more unit along the arm; the arm turns
// 90 degrees in a second, linear then held; the hand's slot swaps pictures and fades.
constexpr const char* kArm = R"({
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 1},
             {"name": "hand", "parent": "arm", "x": 1} ],
  "slots": [ {"name": "arm", "bone": "arm", "attachment": "arm"},
             {"name": "hand", "bone": "hand", "attachment": "open"} ],
  "skins": {
    "default": { "arm": { "arm": {"sprite": "art/gifs/cat_tail.svg"} },
                 "hand": { "open": {"sprite": "art/gifs/heart_spark.svg"},
                           "fist": {"sprite": "art/gifs/bird_wing.svg", "rotation": 90} } },
    "gold": { "arm": { "arm": {"sprite": "art/gifs/flower_stem.svg"} } } },
  "animations": {
    "wave": {
      "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90,
                                        "curve": "stepped"}, {"time": 2, "angle": 0} ],
                          "scale": [ {"time": 0, "x": 1, "y": 1, "curve": [0.5, 0, 0.5, 1]},
                                     {"time": 2, "x": 2, "y": 1} ] } },
      "slots": { "hand": { "attachment": [ {"time": 0.5, "name": "fist"} ],
                           "color": [ {"time": 0, "color": "#ffffffff"},
                                      {"time": 2, "color": "#ffffff00"} ] } } } } })";

// The second argument is the name that error messages give for the text, not a path to open.
std::shared_ptr<const engine::SkeletonData> Arm() {
    return ParseSkeleton(kArm, "arm.json");
}

}  // namespace

// Apply maps progress between two keys, 0 to 1, to eased progress. A stepped curve still gives 0
// at 0.99 because the old value holds until the next key. The Bezier's control points are
// symmetric about the middle, so 0.5 maps to itself.
TEST(SkeletonCurve, LinearSteppedAndBezierEase) {
    SkeletonCurve linear, stepped{SkeletonCurve::Kind::Stepped}, ease;
    ease.kind = SkeletonCurve::Kind::Bezier;
    ease.bezier = {0.42f, 0, 0.58f, 1};
    EXPECT_FLOAT_EQ(linear.Apply(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(stepped.Apply(0.99f), 0);
    EXPECT_NEAR(ease.Apply(0.5f), 0.5f, 1e-3);
    EXPECT_LT(ease.Apply(0.2f), 0.2f) << "eases in";
    EXPECT_GT(ease.Apply(0.8f), 0.8f) << "eases out";
}

TEST(Skeleton, PosesBonesThroughTheirParentsAndAppliesEveryTimeline) {
    HeadlessWorld w;
    Skeleton s(Arm());
    ASSERT_EQ(s.world().size(), 3u);
    // Two offsets of 1 along an unturned chain: root 0, arm 1, hand 2.
    EXPECT_NEAR(s.world()[2].tx, 2, 1e-5) << "the setup pose";
    const auto& wave = *s.data().FindAnimation("wave");
    EXPECT_FLOAT_EQ(wave.duration, 2);

    // At 0.5 s the arm is halfway from 0 to 90 degrees, and the picture key at exactly 0.5 already
    // counts. Alpha has gone a quarter of the way from 1 to 0 over 2 s, giving 0.75. The scale is
    // also a quarter through its keys, but eased, so the expected value is worked out with the
    // same curve.
    s.Apply(wave, 0.5f, false);
    s.UpdateWorld();
    EXPECT_NEAR(s.locals()[1].rotation, 45, 1e-3);
    EXPECT_EQ(s.slots()[1].attachment, "fist");
    EXPECT_NEAR(s.slots()[1].color.a, 0.75f, 1e-3);
    SkeletonCurve scaleCurve{SkeletonCurve::Kind::Bezier, {0.5f, 0, 0.5f, 1}};
    EXPECT_NEAR(s.locals()[1].scaleX, 1 + scaleCurve.Apply(0.25f), 1e-3);

    s.SetToSetupPose();
    s.Apply(wave, 1.5f, false);  // held by the stepped key
    s.UpdateWorld();
    EXPECT_NEAR(s.locals()[1].rotation, 90, 1e-3);
    // Turned by 90 degrees, the arm points along y, so the hand's x is just the arm's own 1. The
    // arm's growing scaleX lengthens it along y and leaves this x alone.
    EXPECT_NEAR(s.world()[2].tx, 1, 1e-4) << "the hand follows the turned arm";

    s.SetToSetupPose();
    // The animation lasts 2 s, so a looped 2.5 s is the pose at 0.5 s, again with "fist" in the
    // hand slot. Only local values are read here, hence no UpdateWorld.
    s.Apply(wave, 2.5f, true);  // wraps round
    EXPECT_NEAR(s.locals()[1].rotation, 45, 1e-3);
    EXPECT_TRUE(s.SetSkin("gold"));
    // An unknown skin is refused and "gold" stays in force, as the arm's picture shows below.
    // "gold" has nothing for the hand, so that slot falls back to the default skin.
    EXPECT_FALSE(s.SetSkin("silver"));
    EXPECT_EQ(s.Attachment(0)->sprite.path, "art/gifs/flower_stem.svg");
    EXPECT_EQ(s.Attachment(1)->sprite.path, "art/gifs/bird_wing.svg") << "from the default skin";
}

TEST(Skeleton, AFaultyFileIsOneErrorLineNamingThePlace) {
    HeadlessWorld w;
    struct Case {
        const char* text;
        const char* says;
    };
    // Each `says` is a part of the message that leads to the fault, mostly the JSON path. Key
    // times must not run backwards: 1 followed by 0.5 is reported at the second key, rotate[1].
    const Case cases[] = {
        {"{ not json", "arm.json"},
        {R"({"bones": []})", "bones: a skeleton needs a root bone"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1].parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})",
         "animations.go.bones.a.rotate[1].time"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"spin": []}}}}})",
         "unknown timeline"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "bones[0].x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so that the count of one error belongs to this text alone.
        w.logs().Clear();
        EXPECT_EQ(ParseSkeleton(c.text, "arm.json"), nullptr);
        ASSERT_EQ(w.logs().Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(w.Logged(c.says).size(), 1u);
    }
}

TEST(SkeletonAnimation, DrawsSlotsInOrderPlaysTrackZeroAndKeepsThePrefabPictureOnAFault) {
    HeadlessWorld w;
    auto& g = engine::GameObject::Create("Flower");
    // Fields are filled in while the object is inactive, so the component has them all when
    // SetActive(true) brings it to life.
    g.SetActive(false);
    auto& anim = g.AddComponent<engine::SkeletonAnimation>();
    anim.skeletonData = "anim/flower.json";
    anim.animationName = "idle";
    anim.sortingOrder = 10;
    g.SetActive(true);
    ASSERT_NE(anim.skeleton(), nullptr);
    ASSERT_EQ(anim.slotRenderers().size(), 3u);
    // Slot renderers count from 0 inside the group, while the group alone carries the object's
    // order among other objects. Changing that order therefore need not touch the slots.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(anim.slotRenderers()[i]->sortingOrder, i);
    auto* group = g.GetComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, 10);
    anim.SetSortingOrder(4);
    EXPECT_EQ(group->sortingOrder, 4);
    EXPECT_TRUE(anim.track().loop);
    // Track time runs at timeScale times game time: 0.5 s at 2 gives about 1.0, still short of the
    // end at 2.4.
    anim.track().timeScale = 2;
    w.StepSeconds(0.5);
    EXPECT_NEAR(anim.track().trackTime, 1.0f, 0.05f);
    EXPECT_FALSE(anim.track().IsComplete());
    EXPECT_FLOAT_EQ(anim.track().AnimationEnd(), 2.4f);
    EXPECT_FALSE(anim.SetAnimation("wilt", false));
    EXPECT_FALSE(anim.Duration("wilt"));

    auto& broken = engine::GameObject::Create("Broken");
    broken.SetActive(false);
    auto& picture = broken.AddComponent<engine::SpriteRenderer>();
    picture.sprite = engine::Sprite("art/gifs/gif_cat.svg");
    // A level file is JSON but no skeleton. The load must fail before anything is replaced: the
    // existing renderer stays enabled and no "Slots" child is made.
    broken.AddComponent<engine::SkeletonAnimation>().skeletonData = "levels/Level_1.json";
    broken.SetActive(true);
    w.Step();
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(picture.enabled()) << "the object keeps what the prefab drew";
    EXPECT_EQ(broken.transform().Find("Slots"), nullptr);
}
