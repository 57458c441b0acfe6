#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

struct Counter {
    int value = 0;
};

// Notes, while being destroyed with the scene, what its world's counter holds.
class CounterReader : public Component {
public:
    std::vector<int>* seen = nullptr;
    void OnDestroy() override { seen->push_back(World::Current().State<Counter>().value); }
};

}  // namespace

TEST(WorldState, EachWorldStartsFreshAndKeepsItsStateUntilTheSceneIsGone) {
    std::vector<int> seen;
    {
        Engine first;
        first.State<Counter>().value = 7;
        EXPECT_EQ(World::Current().State<Counter>().value, 7);
        {
            Engine second;  // a test's or a restarted game's world
            EXPECT_EQ(second.State<Counter>().value, 0);
            second.State<Counter>().value = 3;
        }
        EXPECT_EQ(World::Current().State<Counter>().value, 7);
        auto& go = GameObject::Create("reader");
        go.AddComponent<CounterReader>().seen = &seen;
    }
    EXPECT_EQ(seen, std::vector<int>{7});
}
