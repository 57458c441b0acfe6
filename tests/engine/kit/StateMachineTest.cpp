/*
 * Pins down what a state machine does with a change that arrives while an entry routine is still
 * running: it is held until the entry ends, and a forced one outlasts a later unforced one. Owner
 * supplies the entries and logs their steps, so the tests compare order as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/kit/StateMachine.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

enum class Phase { None, Intro, Idle, Final };

struct Owner : Component {
    StateMachine<Phase>* fsm = nullptr;
    std::vector<std::string> log;
    void Awake() override {
        fsm = &gameObject().AddComponent<StateMachine<Phase>>();
        fsm->SetEntry(Phase::Intro, [this] { return Intro(); });
        fsm->SetEntry(Phase::Final, [this] { return Final(); });
    }
    Routine Intro() {
        log.push_back("intro");
        co_await WaitSeconds{0.2};
        fsm->ChangeState(Phase::Idle);  // asked from inside: waits for this entry to end
        log.push_back("intro-end");
    }
    Routine Final() {
        log.push_back("final");
        fsm->ChangeState(Phase::Intro);  // no wait at all: still deferred to the end
        log.push_back("final-end");
        co_return;
    }
};

}  // namespace

TEST(StateMachine, ChangeDuringEntryWaitsForItsEndAndAForcedOneIsKept) {
    // Asked from outside mid-entry, before the entry's own unforced Idle at its end.
    struct Case {
        const char* name;
        std::vector<std::pair<Phase, bool>> outside;  // state, forced
        Phase after;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {"unforced: the newest wins", {{Phase::Final, false}}, Phase::Idle, {"intro", "intro-end"}},
        {"forced: kept over the entry's own request",
         {{Phase::Final, true}},
         Phase::Intro,
         {"intro", "intro-end", "final", "final-end", "intro"}},
        {"a newer forced one replaces a forced one",
         {{Phase::Final, true}, {Phase::Idle, true}},
         Phase::Idle,
         {"intro", "intro-end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto& o = GameObject::Create("o").AddComponent<Owner>();
        o.fsm->ChangeState(Phase::Intro);
        EXPECT_TRUE(o.fsm->Entering());
        // Intro is now waiting out its 0.2 seconds, so these requests arrive mid-entry.
        for (auto [state, forced] : c.outside) o.fsm->ChangeState(state, forced);
        EXPECT_EQ(o.fsm->State(), Phase::Intro);
        // Two steps of 0.1 complete the 0.2 second wait. In the second case the forced Final then
        // beats Intro's own Idle, runs to its end and hands over to Intro, which logs once more
        // and waits again; hence the state Intro and five log lines.
        e.Step(0.1f);
        e.Step(0.1f);
        EXPECT_EQ(o.fsm->State(), c.after);
        EXPECT_EQ(o.log, c.log);
    }
}

TEST(StateMachine, EntryThatEndsAtOnceStillDefersItsOwnRequest) {
    Engine e;
    auto& o = GameObject::Create("o").AddComponent<Owner>();
    o.fsm->ChangeState(Phase::Final);
    // Final never suspends, so all this happens within ChangeState, without a Step. The new Intro
    // has reached its wait and is still entering.
    EXPECT_EQ(o.log, (std::vector<std::string>{"final", "final-end", "intro"}));
    EXPECT_EQ(o.fsm->State(), Phase::Intro);
    EXPECT_TRUE(o.fsm->Entering());
}
