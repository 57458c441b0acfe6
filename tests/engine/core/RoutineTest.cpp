/*
 * Runs the coroutines of small components in steps of 0.1 s and reads from their logs how far the
 * bodies got. StartCoroutine runs a body up to its first wait; what follows a wait runs inside
 * Engine::Step. The component that starts a routine counts it as running, and the returned handle
 * can be asked about it even after that component is gone. A body that belongs to another
 * component also depends on that component staying alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;

    Routine Inner() {
        log.push_back("inner-start");
        // Two steps of 0.1 s cover this wait.
        co_await WaitSeconds{0.2};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine Seconds(double s, std::string tag) {
        co_await WaitSeconds{s};
        log.push_back(tag);
    }
    Routine Realtime(double s, std::string tag) {
        co_await WaitRealtime{s};
        log.push_back(tag);
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // The body is not cut off here: it runs on to the next co_await and is never resumed from
        // there.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine Fails() {
        co_await NextFrame{};
        // Thrown while the engine resumes the routine, so the exception has to be caught there; it
        // ends this routine and becomes an error in the log.
        throw std::runtime_error("boom");
    }
    Routine AwaitsInnerOf(Runner& other) {
        log.push_back("await");
        // The awaited body belongs to `other`: it writes to that component's log and waits on that
        // component's life, while this routine is started by its own.
        co_await other.Inner();
        log.push_back("after");
    }
    // Tells through `freed` when its frame is gone.
    Routine Guarded(bool& freed) {
        // A local of the coroutine lives in its frame, so this destructor runs when the frame is
        // destroyed. It writes through a reference, so the flag must outlive the routine.
        struct Guard {
            bool& freed;
            ~Guard() { freed = true; }
        } guard{freed};
        // Without an end of its own, the routine can only be freed from outside.
        for (;;) co_await NextFrame{};
    }
};

}  // namespace

TEST(Routine, AwaitingAnotherRunsItToItsEndFirst) {
    Engine e;
    auto& r = GameObject::Create("a").AddComponent<Runner>();
    r.StartCoroutine(r.Outer());
    // Both bodies have already run up to the inner wait, before any step.
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer-start", "inner-start"}));
    e.Step(0.1f);
    EXPECT_EQ(r.log.size(), 2u);
    // At 0.2 s the inner wait ends, and the outer body goes on in the same step instead of losing
    // a frame.
    e.Step(0.1f);
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_EQ(r.RunningRoutineCount(), 0);
}

TEST(Routine, GameTimeStopsAtZeroScaleRealTimeDoesNot) {
    Engine e;
    auto& r = GameObject::Create("a").AddComponent<Runner>();
    r.StartCoroutine(r.Seconds(0.3, "game"));
    r.StartCoroutine(r.Realtime(0.3, "real"));
    // Three steps now move real time by 0.3 s and game time by nothing. The game wait therefore
    // still has its full 0.3 s to go and needs all three steps after the scale returns to 1.
    Time::timeScale(0);
    for (int i = 0; i < 3; ++i) e.Step(0.1f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"real"}));
    Time::timeScale(1);
    for (int i = 0; i < 3; ++i) e.Step(0.1f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"real", "game"}));
}

TEST(Routine, DeactivationDestructionAndStopEndIt) {
    Engine e;
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Runner>();
    auto h = r.StartCoroutine(r.Forever());
    e.Step(0.1f);
    EXPECT_EQ(r.log.size(), 1u);
    // Deactivation ends the routine at once, before any step.
    go.SetActive(false);
    EXPECT_FALSE(h.Running());
    go.SetActive(true);
    e.Step(0.1f);
    EXPECT_EQ(r.log.size(), 1u) << "a stopped routine does not come back with the object";

    auto h2 = r.StartCoroutine(r.Forever());
    r.StopCoroutine(h2);
    EXPECT_FALSE(h2.Running());

    auto h3 = r.StartCoroutine(r.Forever());
    // Destruction waits for the end of the next step. The handle is asked after that, so it must
    // not reach into the freed component.
    Destroy(&go);
    e.Step(0.1f);
    EXPECT_FALSE(h3.Running());
    e.Step(0.1f);  // nothing left to resume; the sanitizers watch for a dangling frame
}

TEST(Routine, AwaitingAnotherObjectsRoutineEndsWithThatObject) {
    // The live run shows that three steps are enough for the 0.2 s wait, so a missing "after" in
    // the other run comes from the destruction.
    for (bool destroyMidAwait : {false, true}) {
        SCOPED_TRACE(destroyMidAwait ? "destroyed mid-await" : "both live");
        Engine e;
        auto& caller = GameObject::Create("machine").AddComponent<Runner>();
        auto& callee = GameObject::Create("cover").AddComponent<Runner>();
        auto viaCaller = caller.StartCoroutine(caller.AwaitsInnerOf(callee));
        auto foreignRoot = caller.StartCoroutine(callee.Inner());
        // Both routines already wait inside the callee's body. The callee goes at the end of the
        // first step, at 0.1 s, before the wait is over.
        if (destroyMidAwait) Destroy(&callee.gameObject());
        for (int i = 0; i < 3; ++i) e.Step(0.1f);
        const std::vector<std::string> expected = destroyMidAwait
                                                      ? std::vector<std::string>{"await"}
                                                      : std::vector<std::string>{"await", "after"};
        EXPECT_EQ(caller.log, expected);
        EXPECT_FALSE(viaCaller.Running());
        EXPECT_FALSE(foreignRoot.Running());
        // The caller is alive in both runs and must not go on counting a routine that lost its
        // body.
        EXPECT_EQ(caller.RunningRoutineCount(), 0);
    }
}

TEST(Routine, StoppingAnotherComponentsRoutineFreesItWhereItIsOwned) {
    Engine e;
    auto& owner = GameObject::Create("a").AddComponent<Runner>();
    auto& other = GameObject::Create("b").AddComponent<Runner>();
    bool freed = false;
    auto h = owner.StartCoroutine(owner.Guarded(freed));
    e.Step(0.1f);
    // The handle leads to the owner, so a component that never started the routine can stop it.
    // The frame is freed within this call, before another step.
    other.StopCoroutine(h);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(freed);
    e.Step(0.1f);
}

TEST(Routine, StoppingItselfMidStepAndFailingAreSafe) {
    Engine e;
    LogCapture logs;
    auto& r = GameObject::Create("a").AddComponent<Runner>();
    r.StartCoroutine(r.StopsItself());
    r.StartCoroutine(r.Fails());
    // Resumes the failing routine. Its exception does not leave Step, or the test would end here.
    e.Step(0.1f);
    e.Step(0.1f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(logs.Containing("boom", LogLevel::Error).size(), 1u);
}

TEST(Routine, EndOfFrameAndWaitUntil) {
    Engine e;
    struct Probe : Component {
        std::vector<std::string> log;
        bool flag = false;
        void LateUpdate() override { log.push_back("late"); }
        Routine Go() {
            co_await EndOfFrame{};
            log.push_back("end");
            // The condition is asked again as frames pass, and it reads the component through
            // `this`, so it relies on the component being alive.
            co_await WaitUntil{[this] { return flag; }};
            log.push_back("flag");
        }
    };
    auto& p = GameObject::Create("a").AddComponent<Probe>();
    p.StartCoroutine(p.Go());
    e.Step(0.1f);
    EXPECT_EQ(p.log, (std::vector<std::string>{"late", "end"})) << "after LateUpdate";
    p.flag = true;
    // The flag was set between the steps, and "flag" comes before this frame's "late": the
    // condition is tested ahead of LateUpdate, while EndOfFrame resumes after it.
    e.Step(0.1f);
    EXPECT_EQ(p.log, (std::vector<std::string>{"late", "end", "flag", "late"}));
}
