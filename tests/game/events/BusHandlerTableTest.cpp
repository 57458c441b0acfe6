/*
 * Shows that one static table can connect a component's handlers to the event bus and take them
 * off again. Pager registers in OnEnable and removes in OnDisable, so switching it on and off or
 * destroying it drives the table, and the dispatcher's listener counts reveal leftovers.
 */
#include "game/events/BusHandlerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessWorld.h"

using namespace game;

namespace {

// Registers its handlers from one table, as every game component does.
struct Pager : engine::Component {
    std::vector<std::string> heard;
    void NextStepHandler(const EventParam&) { heard.push_back("next"); }
    void UndoStepHandler(const EventParam&) { heard.push_back("undo"); }
    void OnEnable() override { Handlers().Register(*this); }
    void OnDisable() override { Handlers().Remove(*this); }

    static const BusHandlerTable<Pager>& Handlers() {
        // Built once and shared by all Pagers, so it holds member pointers and is handed the
        // instance on each call.
        static const BusHandlerTable<Pager> table{
            {EventID::NextStep, &Pager::NextStepHandler},
            {EventID::UndoStep, &Pager::UndoStepHandler},
        };
        return table;
    }
};

// Counts the normal listeners for an event; an id without an entry in the map counts as 0.
std::size_t Registered(EventID id) {
    const auto& normal = EventDispatcher::Instance()->Listeners(EventType::Normal);
    auto it = normal.find(id);
    return it == normal.end() ? 0 : it->second->size();
}

}  // namespace

TEST(BusHandlerTable, RegistersOnEnableAndRemovesOnDisableOncePerEntry) {
    HeadlessWorld w;
    auto& pager = engine::GameObject::Create("pager").AddComponent<Pager>();
    auto post = [&] {
        pager.heard.clear();
        w.Post(EventID::NextStep);
        w.Post(EventID::UndoStep);
        // SealStamp is not in the table, so it must leave no trace in heard.
        w.Post(EventID::SealStamp);
        return pager.heard;
    };
    EXPECT_EQ(post(), (std::vector<std::string>{"next", "undo"}));

    pager.enabled(false);
    EXPECT_TRUE(post().empty());
    EXPECT_EQ(Registered(EventID::NextStep) + Registered(EventID::UndoStep), 0u);

    pager.enabled(true);  // a second enable must not leave a second copy behind
    EXPECT_EQ(post(), (std::vector<std::string>{"next", "undo"}));
    EXPECT_EQ(Registered(EventID::NextStep), 1u);

    // Pager removes its handlers only in OnDisable, so zero counts show that destruction runs it
    // too. The counts come from the dispatcher because pager must not be used any more.
    engine::Destroy(&pager.gameObject());
    w.Step();
    EXPECT_EQ(Registered(EventID::NextStep) + Registered(EventID::UndoStep), 0u);
}
