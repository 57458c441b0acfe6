#include <gtest/gtest.h>

#include <string>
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
        co_await WaitSeconds(0.2);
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

TEST(StateMachine, ChangeDuringEntryWaitsForItsEnd) {
    Engine e;
    auto& o = GameObject::Create("o").AddComponent<Owner>();
    o.fsm->ChangeState(Phase::Intro);
    EXPECT_TRUE(o.fsm->Entering());
    o.fsm->ChangeState(Phase::Final);  // from outside, mid-entry
    EXPECT_EQ(o.fsm->State(), Phase::Intro);
    e.Step(0.1f);
    e.Step(0.1f);
    // The newest request (Idle, asked last inside the entry) wins over the earlier Final.
    EXPECT_EQ(o.fsm->State(), Phase::Idle);
    EXPECT_EQ(o.log, (std::vector<std::string>{"intro", "intro-end"}));
    EXPECT_FALSE(o.fsm->Entering());
}

TEST(StateMachine, EntryThatEndsAtOnceStillDefersItsOwnRequest) {
    Engine e;
    auto& o = GameObject::Create("o").AddComponent<Owner>();
    o.fsm->ChangeState(Phase::Final);
    EXPECT_EQ(o.log, (std::vector<std::string>{"final", "final-end", "intro"}));
    EXPECT_EQ(o.fsm->State(), Phase::Intro);
    EXPECT_TRUE(o.fsm->Entering());
}
