/*
 * Follows the dispatcher singleton through its life: absent, created on first use, kept when a
 * second copy appears, and made again after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "game/events/EventDispatcher.h"
#include "support/HeadlessWorld.h"

using namespace game;

TEST(LazySingleton, InstanceMakesOneNamedAfterTheTypeAndASecondCopyRemovesItself) {
    HeadlessWorld w;
    // Existing never creates the dispatcher, so it has to be asked before the first Instance call.
    EXPECT_EQ(EventDispatcher::Existing(), nullptr);
    EventDispatcher* first = EventDispatcher::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "EventDispatcher");
    EXPECT_EQ(EventDispatcher::Instance(), first);

    auto& second = engine::GameObject::Create("Another").AddComponent<EventDispatcher>();
    // The extra copy is gone after this step, while its object "Another" can still be found.
    w.Step();
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Another")->GetComponent<EventDispatcher>(), nullptr)
        << "the copy destroyed itself, not its object";
    (void)second;

    engine::Destroy(&first->gameObject());
    w.Step();
    EXPECT_EQ(EventDispatcher::Existing(), nullptr);
    EventDispatcher* fresh = EventDispatcher::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(&fresh->gameObject(), nullptr);
}
