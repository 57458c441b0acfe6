/*
 * Checks how the event bus orders, adds, drops and reports its handlers, and that the two raise
 * helpers post through it. Listener writes its tag to a journal and Actor runs a lambda, so a test
 * can compare the order of calls as a plain list of strings. A typical test builds a
 * HeadlessWorld, registers handlers on the dispatcher, posts, and reads the journal or the world's
 * own record of posts. The journal is declared before the world, so it outlives the components
 * that point to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/RaiseEventHelper.h"
#include "game/events/RaiseEventInListHelper.h"
#include "support/HeadlessWorld.h"

using namespace game;

namespace {

// Notes every call; registers its handler like the game's components do.
struct Listener : engine::Component {
    // Borrowed from the test and null until MakeListener sets it, so the handler must not run
    // before that.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void NextStepHandler(const EventParam&) { journal->push_back(tag); }
    // Built anew on each call, yet two handlers for the same component compare equal, so a test
    // can remove a registration without keeping the handler it passed in.
    EventHandler Handler() { return EventHandler::Of(this, &Listener::NextStepHandler); }
};

Listener& MakeListener(std::vector<std::string>& journal, std::string tag) {
    auto& l = engine::GameObject::Create(tag).AddComponent<Listener>();
    l.journal = &journal;
    // Moved last, because the tag is also needed above to name the game object.
    l.tag = std::move(tag);
    return l;
}

// A handler that does `act`, for those that work on the bus while it posts.
struct Actor : engine::Component {
    std::function<void(const EventParam&)> act;
    void Handler(const EventParam& p) { act(p); }
};

// Each call makes its own component, which keeps the lambda. Whatever the lambda captures by
// reference must still exist at every post that reaches it.
EventHandler Acting(std::function<void(const EventParam&)> act) {
    auto& a = engine::GameObject::Create("Actor").AddComponent<Actor>();
    a.act = std::move(act);
    return EventHandler::Of(&a, &Actor::Handler);
}

}  // namespace

TEST(EventBus, TiersRunEarlyNormalLateWhateverTheRegistrationOrder) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::NextStep, MakeListener(j, "late").Handler(), EventType::Late);
    bus->RegisterListener(EventID::NextStep, MakeListener(j, "normal").Handler());
    bus->RegisterListener(EventID::NextStep, MakeListener(j, "early").Handler(), EventType::Early);
    // The value 3 is none of the three tiers, so this registration must leave no call in the
    // journal.
    bus->RegisterListener(EventID::NextStep, MakeListener(j, "bad").Handler(),
                          static_cast<EventType>(3));
    bus->PostEvent(EventID::NextStep);
    EXPECT_EQ(j, (std::vector<std::string>{"early", "normal", "late"}));
    // The record holds one entry for the post, not one for each of the three handlers it ran.
    EXPECT_EQ(w.PostsOf(EventID::NextStep).size(), 1u);
}

TEST(EventBus, SameHandlerTwiceRunsTwiceAndRemovalTakesTheLastEqualEntry) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    auto& a = MakeListener(j, "a");
    auto& b = MakeListener(j, "b");
    bus->RegisterListener(EventID::NextStep, a.Handler());
    bus->RegisterListener(EventID::NextStep, b.Handler());
    bus->RegisterListener(EventID::NextStep, a.Handler());
    // The Late tier keeps its own list: Normal runs a, b, a and then Late runs a, which gives the
    // four entries below.
    bus->RegisterListener(EventID::NextStep, a.Handler(), EventType::Late);
    bus->PostEvent(EventID::NextStep);
    EXPECT_EQ(j, (std::vector<std::string>{"a", "b", "a", "a"}));
    j.clear();
    // One call works on both tiers: Normal goes from a, b, a to a, b, and Late loses its single a.
    bus->RemoveListener(EventID::NextStep, a.Handler());  // an equal handler built again
    bus->PostEvent(EventID::NextStep);
    EXPECT_EQ(j, (std::vector<std::string>{"a", "b"})) << "one removed per tier, the last one";
    bus->RemoveListener(EventID::UndoStep, a.Handler());  // nothing registered: no change
}

TEST(EventBus, EmptiedEntryStaysUntilTheNextPostDropsIt) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    auto& a = MakeListener(j, "a");
    bus->RegisterListener(EventID::UndoStep, a.Handler());
    bus->RemoveListener(EventID::UndoStep, a.Handler());
    // A reference to the bus's live map, so the check after the post sees the change without
    // fetching it again.
    const auto& normal = bus->Listeners(EventType::Normal);
    ASSERT_TRUE(normal.contains(EventID::UndoStep));
    EXPECT_TRUE(normal.at(EventID::UndoStep)->empty());
    // Finds an empty list under this event, so it calls nothing and erases the key.
    bus->PostEvent(EventID::UndoStep);
    EXPECT_FALSE(normal.contains(EventID::UndoStep));
    EXPECT_TRUE(j.empty());
}

TEST(EventBus, RegisteringDuringAPostIsSeenByLaterTiersAndPostsOnly) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    auto& late = MakeListener(j, "late");
    auto& again = MakeListener(j, "again");
    bus->RegisterListener(EventID::NextStep, Acting([&](const EventParam&) {
                              j.push_back("adder");
                              bus->RegisterListener(EventID::NextStep, again.Handler());
                              bus->RegisterListener(EventID::NextStep, late.Handler(),
                                                    EventType::Late);
                          }));
    // "again" joins the Normal tier while that tier is running and has to wait for the next post;
    // "late" joins a tier that has not started yet and runs in this one.
    bus->PostEvent(EventID::NextStep);
    EXPECT_EQ(j, (std::vector<std::string>{"adder", "late"}));
    j.clear();
    // "again" runs once here although the adder registers it a second time during this post, since
    // that entry also comes too late for the running tier.
    bus->PostEvent(EventID::NextStep);
    // The adder registered a second "late" while Normal ran; the Late list was taken after.
    EXPECT_EQ(j, (std::vector<std::string>{"adder", "again", "late", "late"}));
}

TEST(EventBus, HandlerRemovedDuringAPostIsNotCalledLaterInIt) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    auto& normal = MakeListener(j, "normal");
    auto& late = MakeListener(j, "late");
    // Registered ahead of "normal", so it runs first and can remove a handler that the same tier
    // would have called next.
    bus->RegisterListener(EventID::NextStep, Acting([&](const EventParam&) {
                              j.push_back("remover");
                              bus->RemoveListener(EventID::NextStep, normal.Handler());
                              bus->RemoveListener(EventID::NextStep, late.Handler());
                          }));
    bus->RegisterListener(EventID::NextStep, normal.Handler());
    bus->RegisterListener(EventID::NextStep, late.Handler(), EventType::Late);
    // Covers both cases in one post: a handler removed from the tier already running, and one
    // removed from a tier still to come.
    bus->PostEvent(EventID::NextStep);
    EXPECT_EQ(j, (std::vector<std::string>{"remover"}));
}

TEST(EventBus, HandlerFailureReachesThePosterAndStopsThatPost) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto* bus = EventDispatcher::Instance();
    // Registered first, so the "after" handler is still waiting in the same tier when this one
    // throws.
    bus->RegisterListener(EventID::NextStep,
                          Acting([](auto&) { throw std::runtime_error("boom"); }));
    bus->RegisterListener(EventID::NextStep, MakeListener(j, "after").Handler());
    EXPECT_THROW(bus->PostEvent(EventID::NextStep), std::runtime_error);
    EXPECT_TRUE(j.empty());
}

TEST(EventBus, ArgumentsTravelByReference) {
    HeadlessWorld w;
    auto list = std::make_shared<ItemInfoList>();
    // The handler adds a null entry to the list it receives; a size of 1 in the test's own list
    // then proves that no copy was made on the way.
    EventDispatcher::Instance()->RegisterListener(EventID::SelectMultipleItem,
                                                  Acting([](const EventParam& p) {
                                                      // A failed ASSERT inside the lambda returns from the
                                                      // handler alone; the test body goes on to its own
                                                      // checks.
                                                      ASSERT_NE(p.AsItemList(), nullptr);
                                                      p.AsItemList()->push_back(nullptr);
                                                  }));
    w.Post(EventID::SelectMultipleItem, list);
    EXPECT_EQ(list->size(), 1u);
    auto posted = w.PostsOf(EventID::SelectMultipleItem);
    ASSERT_EQ(posted.size(), 1u);
    // The world's record also refers to the same list, so later changes to a posted list show up
    // in the record.
    EXPECT_EQ(posted[0].param.AsItemList(), list.get());
    w.Post(EventID::HideSplash, true);
    EXPECT_EQ(w.PostsOf(EventID::HideSplash)[0].param.AsBool(), true);
}

// Callers may add a 0 or 1 flag to DisableNextStep, which works while EnableNextStep is the very
// next enum value. Putting another event between the two breaks this.
TEST(EventBus, NextStepEnableIsComputedFromTheBaseValue) {
    for (int flag : {0, 1})
        EXPECT_EQ(static_cast<EventID>(static_cast<int>(EventID::DisableNextStep) + flag),
                  flag ? EventID::EnableNextStep : EventID::DisableNextStep);
}

TEST(EventBus, ListenerGoneWithoutRemovingIsNotCalled) {
    std::vector<std::string> j;
    HeadlessWorld w;
    auto& l = MakeListener(j, "gone");
    EventDispatcher::Instance()->RegisterListener(EventID::NextStep, l.Handler());
    engine::Destroy(&l.gameObject());
    // The object is destroyed without RemoveListener, so its registration is still on the bus when
    // the event is posted after this step.
    w.Step();
    w.Post(EventID::NextStep);
    EXPECT_TRUE(j.empty());
}

TEST(RaiseEvent, HelpersPostTheirEventsAndIgnoreBadIndices) {
    HeadlessWorld w;
    auto& go = engine::GameObject::Create("button");
    auto& one = go.AddComponent<RaiseEventHelper>();
    one.eventID = EventID::ShowSetting;
    one.In_Raise();
    auto& list = go.AddComponent<RaiseEventInListHelper>();
    list.eventList = {EventID::ShowHome, EventID::HideHome};
    // With two entries, -1 and 2 fall outside the list and post nothing, while 0 and 1 post one
    // event each. Together with the single helper's event that makes three.
    for (int index : {-1, 0, 1, 2}) list.In_Raise(index);
    ASSERT_EQ(w.Posts().size(), 3u);
    EXPECT_EQ(w.Posts()[0].id, EventID::ShowSetting);
    EXPECT_EQ(w.Posts()[1].id, EventID::ShowHome);
    EXPECT_EQ(w.Posts()[2].id, EventID::HideHome);
    EXPECT_TRUE(w.Posts()[0].param.IsNone());
}

TEST(RaiseEvent, LoadsFromAPrefabByEventName) {
    HeadlessWorld w;
    // The list mixes the two accepted spellings of an event: its name, and its number, where 14
    // reads as ShowListLevel.
    auto tpl = engine::ParsePrefab(engine::Json::parse(R"({"name":"B","components":[
        {"type":"RaiseEventInListHelper","eventList":["ShowHome", 14]}]})"),
                                   "inline.json");
    ASSERT_TRUE(tpl);
    auto* h = tpl->GetComponent<RaiseEventInListHelper>();
    EXPECT_EQ(h->eventList, (std::vector<EventID>{EventID::ShowHome, EventID::ShowListLevel}));
}
