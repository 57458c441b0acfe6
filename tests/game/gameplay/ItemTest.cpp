/*
 * Exercises one item at a time in a headless world: falling, flying away, zooming, locking, going
 * home and stamping. A test calls the item directly or feeds raw touches, lets time pass through
 * Step or StepSeconds, then reads the transform, the bus posts, the hook counts or the log. The
 * world is created before the items, which live and are timed inside it. Expected times are
 * checked a little before or after the moment of change, so the margins matter as much as the
 * values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PinchScale.h"
#include "engine/input/TwistRotate.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelPlayer.h"
#include "game/gameplay/items/Item.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;

namespace {

// A bare item at `origin`, unlocked, with no gestures that could move it.
Item& MakeItem(Vec3 origin = {0, 0, 0}) {
    // Position comes before AddComponent because an item on an active object records its home
    // there and then; set afterwards, the item would go home to the world origin.
    auto& g = GameObject::Create("Sticker");
    g.transform().position(origin);
    auto& item = g.AddComponent<Item>();
    item.Lock(false);
    return item;
}

// Down and up are fed in separate steps under the same finger id, so the input system sees one
// finger press and then lift. When this returns, the lift has been handled.
void Tap(HeadlessWorld& w, engine::Vec2 at = {100, 200}) {
    auto& raw = w.engine().input().raw;
    raw.TouchDown(7, at);
    w.Step();
    raw.TouchUp(7, at);
    w.Step();
}

// Counts the fall sounds asked for while it lives.
struct FallSoundSpy {
    int calls = 0;
    // The listener captures this, so a spy must not be copied or moved. It is declared after
    // calls, so the counter exists before the first sound and outlives the connection.
    engine::Connection listening = Item::hooks().fallSound.AddListener([this](Item&) { ++calls; });
};

}  // namespace

TEST(Item, FallLengthFollowsTheHeightWithinHalfASecondAndASecond) {
    struct Case {
        float moveDistance;
        bool skip;
        float seconds;
    };
    // The times fit moveDistance / 25 held between 0.5 and 1: 20 gives 0.8 and 12.5 exactly 0.5,
    // while 5 would give 0.2 and is raised, and 30 would give 1.2 and is cut. Skipping gives 0 and
    // no sound.
    const Case cases[] = {{30, false, 1.0f},  {5, false, 0.5f},     {20, false, 0.8f},
                          {100, false, 1.0f}, {12.5f, false, 0.5f}, {30, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("moveDistance " + std::to_string(c.moveDistance) + " skip " +
                     std::to_string(c.skip));
        HeadlessWorld w;
        FallSoundSpy sound;
        Item& item = MakeItem({1, 2, 0});
        item.moveDistance = c.moveDistance;
        EXPECT_FLOAT_EQ(item.DisplayToolFall(c.skip), c.seconds);
        EXPECT_EQ(sound.calls, c.skip ? 0 : 1);
        // The lift to the starting height happens inside the call, before any step: from y 2 with
        // distance 30 the item is at 32 at once.
        EXPECT_EQ(item.transform().position(), (Vec3{1, 2 + c.moveDistance, 0}));
        // The extra 0.02 s lets the last step of the tween run; the skipped fall needs it too, as
        // it still starts from the raised position.
        w.StepSeconds(c.seconds + 0.02);
        EXPECT_NEAR(item.transform().position().y, 2, 1e-4);
    }
}

TEST(Item, FallActivatesTheObjectWhenItStarts) {
    HeadlessWorld w;
    Item& item = MakeItem();
    item.gameObject().SetActive(false);
    item.DisplayToolFall(false);
    // The call returns with the object still inactive; the next step activates it.
    EXPECT_FALSE(item.gameObject().activeSelf());
    w.Step();
    EXPECT_TRUE(item.gameObject().activeSelf());
}

TEST(Item, InterfaceItemFallsFromHalfTheScreenHeight) {
    HeadlessWorld w;
    // The odd height shows that the half is a whole number: 961 / 2 gives 480, not 480.5.
    w.engine().input().raw.viewportSize({540, 961});
    auto& g = GameObject::Create("Badge");
    g.UseTransform<engine::RectTransform>();
    auto& item = g.AddComponent<Item>();
    EXPECT_TRUE(item.isUI);
    EXPECT_FLOAT_EQ(item.DisplayToolFall(false), 1.0f);
    EXPECT_FLOAT_EQ(item.moveDistance, 480);
}

TEST(Item, FlyAwayMovesTowardsItsDirectionAfterHalfASecond) {
    struct Case {
        int type;
        Vec3 target;
    };
    // Types 1 to 4 go up, down, left and right by moveDistance; an unlisted type such as 9 stays
    // in place.
    const Case cases[] = {
        {1, {0, 15, 0}}, {2, {0, -15, 0}}, {3, {-15, 0, 0}}, {4, {15, 0, 0}}, {9, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("flyAwayType " + std::to_string(c.type));
        HeadlessWorld w;
        Item& item = MakeItem();
        item.flyAwayType = c.type;
        item.moveDistance = 15;
        EXPECT_FLOAT_EQ(item.DisplayToolFlyAway(false), 1.0f);
        w.StepSeconds(0.45);
        EXPECT_EQ(item.transform().position(), (Vec3{0, 0, 0}));
        // 0.45 + 1.1 = 1.55 s in total, enough for the half-second wait followed by the full
        // returned second.
        w.StepSeconds(1.1);
        Vec3 p = item.transform().position();
        EXPECT_NEAR(p.x, c.target.x, 1e-4);
        EXPECT_NEAR(p.y, c.target.y, 1e-4);
    }
}

TEST(Item, ZoomKeepsTheScaleWithinItsBoundsAndLogsTheSteps) {
    struct Case {
        float increment;
        float target;
        const char* targetLine;
    };
    // From 1.8, adding 0.5 makes 2.3, cut to maxScale 2; adding -1.5 makes 0.3, raised to minScale
    // 0.5; adding 0.1 stays inside. The logged target is the value after the bounds.
    const Case cases[] = {
        {0.5f, 2.0f, "target: 2"}, {-1.5f, 0.5f, "target: 0.5"}, {0.1f, 1.9f, "target: 1.9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("increment " + std::to_string(c.increment));
        HeadlessWorld w;
        Item& item = MakeItem();
        item.minScale = 0.5f;
        item.maxScale = 2;
        item.transform().localScale({1.8f, 1.8f, 1});
        // Clearing here leaves just the lines Zoom writes, so they can be read from index 0.
        w.logs().Clear();
        item.Zoom(c.increment);
        EXPECT_NEAR(item.transform().localScale().x, c.target, 1e-5);
        EXPECT_NEAR(item.transform().localScale().y, c.target, 1e-5);
        ASSERT_EQ(w.logs().Lines().size(), 3u);
        EXPECT_EQ(w.logs().Lines()[0].text, "origin: 1.8");
        EXPECT_EQ(w.logs().Lines()[1].text, "increase: " + fmt::format("{}", c.increment));
        EXPECT_EQ(w.logs().Lines()[2].text, c.targetLine);
    }
}

// Lock sets the flag, the gestures and the collider together, while the isLock setter reaches the
// flag and gestures. A gesture needs both an unlocked item and its own permission.
TEST(Item, LockSwitchesGesturesAndCollider) {
    HeadlessWorld w;
    auto& g = GameObject::Create("Sticker");
    auto& collider = g.AddComponent<engine::BoxCollider2D>();
    auto& drag = g.AddComponent<engine::DragTranslate>();
    auto& pinch = g.AddComponent<engine::PinchScale>();
    auto& twist = g.AddComponent<engine::TwistRotate>();
    auto& item = g.AddComponent<Item>();
    item.canDrag = false;

    item.Lock(false);
    EXPECT_FALSE(item.isLock());
    EXPECT_TRUE(collider.enabled());
    EXPECT_FALSE(drag.enabled());  // not allowed to drag at all
    EXPECT_TRUE(pinch.enabled());
    EXPECT_TRUE(twist.enabled());

    item.Lock(true);
    EXPECT_TRUE(item.isLock());
    EXPECT_FALSE(collider.enabled());
    EXPECT_FALSE(pinch.enabled());
    EXPECT_FALSE(twist.enabled());

    item.isLock(false);  // the property alone leaves the collider as it is
    EXPECT_FALSE(collider.enabled());
    EXPECT_TRUE(pinch.enabled());
}

TEST(Item, CreationMatchesTheGesturesToTheTemplateLock) {
    HeadlessWorld w;
    auto& g = GameObject::Create("Sticker");
    g.SetActive(false);
    auto& drag = g.AddComponent<engine::DragTranslate>();
    auto& item = g.AddComponent<Item>();
    // Writes the field, not the setter, while the object is inactive. The drag can then be
    // switched off only by the activation below, which also records the home position.
    item._isLock = true;
    g.transform().position({4, 5, 0});
    g.SetActive(true);
    EXPECT_FALSE(drag.enabled());
    EXPECT_EQ(item.originPos, (Vec3{4, 5, 0}));
    EXPECT_EQ(item.spr.Get(), nullptr);
}

TEST(Item, LiftedFingerSendsUnlockedAutoBackItemsHomeATenthLater) {
    HeadlessWorld w;
    Item& loose = MakeItem({0, 0, 0});
    Item& locked = MakeItem({0, 0, 0});
    locked.Lock(true);
    Item& stays = MakeItem({0, 0, 0});
    stays.autoBack = false;
    // Moves the items after their creation, so their home stays at the origin.
    for (Item* i : {&loose, &locked, &stays}) i->transform().position({3, 3, 0});

    auto& raw = w.engine().input().raw;
    raw.TouchDown(1, {10, 10});
    w.Step();
    EXPECT_EQ(w.PostsOf(EventID::PinchtoZoom).size(), 2u);  // the two unlocked items
    w.ClearPosts();
    raw.TouchUp(1, {10, 10});
    w.Step();
    auto hints = w.PostsOf(EventID::PinchtoZoom);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0].param, EventParam(false));

    // 0.05 s and then 0.11 s after the lift lie on either side of the tenth of a second.
    w.StepSeconds(0.05);
    EXPECT_EQ(loose.transform().position(), (Vec3{3, 3, 0}));
    w.StepSeconds(0.06);
    EXPECT_EQ(loose.transform().position(), (Vec3{0, 0, 0}));  // at once, no tween
    EXPECT_EQ(locked.transform().position(), (Vec3{3, 3, 0}));
    EXPECT_EQ(stays.transform().position(), (Vec3{3, 3, 0}));
}

TEST(Item, BackToOriginRunsTheIdleSeamAndTweensWhenGivenTime) {
    HeadlessWorld w;
    int idles = 0;
    engine::Connection listening =
        Item::hooks().idleAnimation.AddListener([&idles](Item&) { ++idles; });
    Item& item = MakeItem();
    item.transform().position({2, 0, 0});
    item.BackToOriginPos(0.5f);
    // The idle hook runs inside the call, while the item has not moved yet.
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(item.transform().position(), (Vec3{2, 0, 0}));
    w.StepSeconds(0.52);
    EXPECT_NEAR(item.transform().position().x, 0, 1e-4);
}

// A seal stamps when the finger that went down on it lifts, once; a tap elsewhere on the
// page stamps nothing.
TEST(Item, SealStampsOnceThenStaysLockedWithItsColliderOn) {
    HeadlessWorld w;
    LevelScreen screen(w);
    auto& g = GameObject::Create("Seal");
    auto& collider = g.AddComponent<engine::BoxCollider2D>();
    auto& item = g.AddComponent<Item>();
    item.isSeal = true;
    item.autoBack = false;
    item.Lock(false);
    // Turns a world point into the screen pixels that raw touches use, through the screen's
    // camera.
    auto at = [&](engine::Vec2 world) {
        return screen.camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
    };
    Tap(w, at({3, 3}));
    EXPECT_TRUE(w.PostsOf(EventID::SealStamp).empty()) << "a tap away from the seal";
    EXPECT_FALSE(item.isLock());
    // The first tap stamps and locks the seal; the second finds it locked and must add no post.
    Tap(w, at({0, 0}));
    Tap(w, at({0, 0}));
    EXPECT_EQ(w.PostsOf(EventID::SealStamp).size(), 1u);
    EXPECT_TRUE(item.isLock());
    // Lock(true) would have switched the collider off, so the stamp has to lock the seal without
    // it.
    EXPECT_TRUE(collider.enabled());
}

TEST(Item, DisabledItemHearsNoFingers) {
    HeadlessWorld w;
    Item& item = MakeItem();
    item.isSeal = true;
    item.enabled(false);
    Tap(w);
    EXPECT_TRUE(w.PostsOf(EventID::SealStamp).empty());
    // A disabled item drops its subscription instead of ignoring the event. Zero holds because no
    // other listener exists in this world.
    EXPECT_EQ(w.engine().input().fingers.onFingerUp.Count(), 0);
}
