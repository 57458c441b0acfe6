/*
 * Checks which listeners a Signal calls when its list changes between calls or during one. An
 * EmissionCase arranges listeners on a fresh Bench, and the shared test then invokes the signal
 * twice and compares who was heard. A listener added without an owner lives as long as its
 * Connection, one added with an owner as long as that object. The separate tests at the end cover
 * moved connections, a signal destroyed by its own listener and an owner outside the scene.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// A signal, a journal of who was called, and the connections the listeners hold.
struct Bench {
    // Comes first because `owner` below is created in it, and members are built in order of
    // declaration.
    Engine engine;
    Signal<> signal;
    std::vector<std::string> heard;
    std::vector<Connection> held;
    // The scene owns the object; a case that destroys it must also clear this pointer.
    GameObject* owner = &GameObject::Create("owner");

    // A listener that notes its name, then does `then`.
    void Add(std::string name, std::function<void()> then = {}) {
        // Without a kept Connection the listener would be cut off at once. The place in `held`
        // follows the order of Add, so the first one added is held[0]. The lambda holds `this`, so
        // a Bench must stay where it is.
        held.push_back(signal.AddListener([this, name, then] {
            // Noted before `then` runs, so a listener that removes itself still counts as heard.
            heard.push_back(name);
            if (then) then();
        }));
    }
    std::vector<std::string> Call() {
        // Nested calls go straight to signal.Invoke and skip this clearing, so their names land in
        // the same list.
        heard.clear();
        signal.Invoke();
        return heard;
    }
};

struct EmissionCase {
    const char* name;
    std::function<void(Bench&)> arrange;
    std::vector<std::string> first;   // heard in the first call
    std::vector<std::string> second;  // and in the next one
};
// GoogleTest finds this by argument lookup and prints the case name instead of raw bytes.
void PrintTo(const EmissionCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalEmission : public testing::TestWithParam<EmissionCase> {};

TEST_P(SignalEmission, CallsExactlyTheLiveListeners) {
    Bench b;
    GetParam().arrange(b);
    EXPECT_EQ(b.Call(), GetParam().first);
    // The second call shows what lasts, such as an added listener that missed the call it was
    // added in.
    EXPECT_EQ(b.Call(), GetParam().second);
}

const EmissionCase kEmissionCases[] = {
    {"RemoveSelf",
     [](Bench& b) {
         b.Add("a", [&b] { b.held[0].Disconnect(); });
         b.Add("b");
     },
     {"a", "b"},
     {"b"}},
    {"RemoveOther",
     [](Bench& b) {
         // Removed before its turn, "b" is left out of the call already under way.
         b.Add("a", [&b] { b.signal.RemoveListener(b.held[1]); });
         b.Add("b");
     },
     {"a"},
     {"a"}},
    {"AddDuringCall",
     [](Bench& b) {
         b.Add("a", [&b] {
             // The size check adds "c" only once; otherwise each call would add another.
             if (b.held.size() == 1) b.Add("c");
         });
     },
     {"a"},
     {"a", "c"}},
    {"OwnerDestroyedBeforeItsTurn",
     [](Bench& b) {
         b.Add("a", [&b] {
             // The exchange leaves null behind, so the second call does not destroy the owner
             // again.
             if (b.owner) DestroyImmediate(std::exchange(b.owner, nullptr));
         });
         b.signal.AddListener(*b.owner, [&b] { b.heard.push_back("owned"); });
     },
     {"a"},
     {"a"}},
    {"OwnerAlive",
     [](Bench& b) { b.signal.AddListener(*b.owner, [&b] { b.heard.push_back("owned"); }); },
     {"owned"},
     {"owned"}},
    {"ConnectionScopeEnds",
     [](Bench& b) {
         {
             Connection dropped = b.signal.AddListener([&b] { b.heard.push_back("gone"); });
         }
         b.Add("b");
     },
     {"b"},
     {"b"}},
    {"ReentrantCall",
     [](Bench& b) {
         b.Add("a", [&b, once = true]() mutable {
             // The flag lives in the stored lambda and stays false after the first call. The outer
             // "a" starts a full inner pass of "a" and "b", then the outer pass goes on to "b": a,
             // a, b, b.
             if (std::exchange(once, false)) b.signal.Invoke();
         });
         b.Add("b");
     },
     {"a", "a", "b", "b"},
     {"a", "b"}},
    {"ReentrantCallRemovesOneTheOuterCallHasNotReached",
     [](Bench& b) {
         b.Add("a", [&b, once = true]() mutable {
             if (std::exchange(once, false)) b.signal.Invoke();
         });
         // The inner pass disconnects "c" before either pass gets to it. This listener runs again
         // later, so disconnecting twice must do no harm.
         b.Add("b", [&b] { b.held[2].Disconnect(); });
         b.Add("c");
     },
     {"a", "a", "b", "b"},
     {"a", "b"}},
    {"RemoveAllDuringCall",
     [](Bench& b) {
         // Takes away owned and unowned listeners alike, so the next call hears nobody.
         b.Add("a", [&b] { b.signal.RemoveAllListeners(); });
         b.Add("b");
         b.signal.AddListener(*b.owner, [&b] { b.heard.push_back("owned"); });
     },
     {"a"},
     {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SignalEmission, testing::ValuesIn(kEmissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Signal, ConnectionsMoveAndCountOnlyLiveListeners) {
    Engine e;
    Signal<int> signal;
    int sum = 0;
    Connection c = signal.AddListener([&](int v) { sum += v; });
    Connection moved = std::move(c);
    EXPECT_FALSE(c.Connected());
    EXPECT_TRUE(moved.Connected());
    auto& owner = GameObject::Create("owner");
    signal.AddListener(owner, [&](int v) { sum += 10 * v; });
    signal.AddListener(owner, [&](int v) { sum += 100 * v; });
    EXPECT_EQ(signal.Count(), 3);

    signal.Invoke(1);
    // The weights 1, 10 and 100 show that all three listeners ran once.
    EXPECT_EQ(sum, 111);
    // One call removes both listeners of this owner.
    signal.RemoveListener(owner);
    EXPECT_EQ(signal.Count(), 1);
    // Assigning over a live connection disconnects its listener. Only the subtracting one is left,
    // so 111 becomes 110.
    moved = signal.AddListener([&](int v) { sum -= v; });  // the old one goes
    signal.Invoke(1);
    EXPECT_EQ(sum, 110);
    EXPECT_EQ(signal.Count(), 1);
}

TEST(Signal, ListenerMayDestroyTheSignalItRunsFrom) {
    auto signal = std::make_unique<Signal<>>();
    int later = 0;
    // The signal dies in the middle of its own Invoke, which must then stop without calling the
    // second listener. Both connections outlive the signal and must cope with its absence.
    Connection first = signal->AddListener([&] { signal.reset(); });
    Connection second = signal->AddListener([&] { ++later; });
    signal->Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(second.Connected());
}

TEST(Signal, OwnerOutsideTheSceneIsRefusedWithALogLine) {
    Signal<> signal;
    Object loose;  // owned by nobody: it could die unseen
    signal.AddListener(loose, [] { FAIL() << "a listener of an unwatched owner ran"; });
    signal.Invoke();
    // The refused listener was not stored at all, rather than stored and skipped.
    EXPECT_EQ(signal.Count(), 0);
}

}  // namespace
