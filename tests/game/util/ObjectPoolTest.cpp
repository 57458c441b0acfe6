/*
 * Checks the life of pooled copies: made inactive from a template, handed out by Spawn, and put
 * back or destroyed by Recycle. The pool keeps a list of waiting copies and a record of those in
 * use, and the tests watch both through its counters. Destruction waits for a frame, so a test
 * steps the world before it looks at a Ref. The last tests cover removal by name and copies that
 * recycle themselves after a time.
 */
#include <gtest/gtest.h>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "game/util/ObjectPool.h"
#include "game/util/ObjectPoolExtensions.h"
#include "game/util/SelfRecycle.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::GameObject;

namespace {
// An empty component that gives the typed extensions something to return from a copy.
struct Marker : engine::Component {};
// Copies carry only registered component types.
const bool markerRegistered = [] {
    // Runs as the initializer of a namespace constant, so the type is registered before a test
    // makes copies.
    engine::ComponentRegistry::Global().Register<Marker>("Marker");
    return true;
}();
}  // namespace

TEST(ObjectPool, TemplateWithoutPoolGivesUntrackedCopiesThatRecyclingDestroys) {
    HeadlessWorld w;
    auto& tpl = GameObject::Create("Card");
    GameObject* copy = ObjectPool::Spawn(&tpl, engine::Vec3{1, 2, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    // A Ref turns empty once its object is destroyed, where the raw pointer would just dangle.
    engine::Ref<GameObject> ref(copy);
    ObjectPool::Recycle(copy);
    w.Step();
    EXPECT_FALSE(ref);
}

TEST(ObjectPool, CreatePoolKeepsTheTemplateActiveAndMakesInactiveCopiesOnce) {
    HeadlessWorld w;
    auto& tpl = GameObject::Create("Sticker");
    ObjectPool::CreatePool(&tpl, 5);
    EXPECT_TRUE(tpl.activeSelf());
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 5);
    for (GameObject* g : ObjectPool::GetPooled(&tpl)) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->transform().parent(), &ObjectPool::instance().transform());
    }
    // A template that already has a pool keeps it: asking for 9 adds nothing to the first 5.
    ObjectPool::CreatePool(&tpl, 9);
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 5);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 5);
}

TEST(ObjectPool, SpawnReusesOldestSkipsDestroyedAndDoubleRecycleDestroys) {
    HeadlessWorld w;
    auto& tpl = GameObject::Create("Item");
    ObjectPool::CreatePool(&tpl, 2);
    auto pooled = ObjectPool::GetPooled(&tpl);
    // The pool is not told about this, so its list still holds the dead entry that Spawn has to
    // pass over.
    engine::Destroy(pooled[0]);  // other code destroys a pooled copy
    w.Step();
    auto& parent = GameObject::Create("Page");
    GameObject* a = ObjectPool::Spawn(&tpl, &parent.transform(), {3, 0, 0}, {0, 0, 45});
    EXPECT_EQ(a, pooled[1]) << "the destroyed copy was skipped";
    EXPECT_EQ(a->transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, 45);
    EXPECT_TRUE(ObjectPool::IsSpawned(a));
    EXPECT_EQ(ObjectPool::CountSpawned(&tpl), 1);

    ObjectPool::Recycle(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 1);
    engine::Ref<GameObject> ref(a);
    // The copy is already waiting in the pool, so this call destroys it and its entry goes stale.
    // The next Spawn drops that entry and makes a new copy, which leaves the pooled count at 0.
    ObjectPool::Recycle(a);  // no longer out in use: destroyed
    w.Step();
    EXPECT_FALSE(ref);
    GameObject* b = ObjectPool::Spawn(&tpl);
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy()) << "the stale pool entry was skipped for a new copy";
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 0);
}

TEST(ObjectPool, RecycleAllAndTypedExtensions) {
    HeadlessWorld w;
    auto& tpl = GameObject::Create("Button");
    auto& marker = tpl.AddComponent<Marker>();
    // No size is given. Both copies below are in use together, and recycling them leaves two in
    // the pool.
    ObjectPoolExtensions::CreatePool(marker);
    Marker* m1 = ObjectPoolExtensions::Spawn(marker);
    Marker* m2 = ObjectPoolExtensions::Spawn(marker);
    ASSERT_TRUE(m1 && m2);
    // Spawn returns the component of the copy, not the one on the template that was passed in.
    EXPECT_NE(m1, &marker);
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(marker).size(), 2u);
    ObjectPoolExtensions::RecycleAll(marker);
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(marker), 0);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(marker), 2);
}

TEST(ObjectPool, RemovePooledByNameAfterADelay) {
    HeadlessWorld w(0.01f);
    auto& keep = GameObject::Create("Keep");
    auto& drop = GameObject::Create("Level_3_tpl");
    ObjectPool::CreatePool(&keep, 1);
    ObjectPool::CreatePool(&drop, 2);
    ObjectPool::RemovePooledByName("Level_3");
    // Four frames of 0.01 s stay below the delay of 0.05 s, so both copies are still pooled.
    w.Step(4);
    EXPECT_EQ(ObjectPool::CountPooled(&drop), 2) << "waits 0.05 s";
    w.Step(2);
    // Part of a template's name is enough to match. The line counts two copies in one pool, and
    // the pool is read again after one more frame.
    EXPECT_EQ(w.Logged("--RemovePooledByName 'Level_3' realObj: 2   poolObj: 1").size(), 1u);
    w.Step();
    EXPECT_EQ(ObjectPool::CountPooled(&drop), 0);
    EXPECT_EQ(ObjectPool::CountPooled(&keep), 1);
}

TEST(ObjectPool, SelfRecycleHandsBackAfterItsTime) {
    struct Case {
        float timeExist;
        int framesBefore;  // frames that must pass with the copy still out
    };
    // At 0.1 s a frame, 2 s are 20 frames: the copy is still out after 19 and back after the next.
    // With a time of 0 it is out until the first frame has run.
    for (Case c : {Case{2.f, 19}, Case{0.f, 0}}) {
        HeadlessWorld w(0.1f);
        auto& tpl = GameObject::Create("Toast");
        tpl.SetActive(false);
        // Set before the pool is made, because the copies take their value from the template.
        tpl.AddComponent<SelfRecycle>().timeExist = c.timeExist;
        ObjectPool::CreatePool(&tpl);
        GameObject* copy = ObjectPool::Spawn(&tpl);
        w.Step(c.framesBefore);
        EXPECT_TRUE(ObjectPool::IsSpawned(copy)) << c.timeExist;
        w.Step();
        EXPECT_FALSE(ObjectPool::IsSpawned(copy)) << c.timeExist;
        EXPECT_EQ(ObjectPool::CountPooled(&tpl), 1);
    }
}
