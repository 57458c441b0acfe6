#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {

// When the pool makes its start-up pools.
enum class StartupPoolMode : std::int32_t { WhenCreated = 0, WhenStarted = 1, CallManually = 2 };

// A template and how many inactive copies to make of it up front.
struct StartupPool {
    engine::Ref<engine::GameObject> prefab;
    std::int32_t size = 0;
    static void Describe(engine::Fields<StartupPool>& f) {
        f("template", &StartupPool::prefab)("size", &StartupPool::size);
    }
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::StartupPoolMode> {
    static constexpr std::array<std::pair<std::string_view, game::StartupPoolMode>, 3> values{
        {{"WhenCreated", game::StartupPoolMode::WhenCreated},
         {"WhenStarted", game::StartupPoolMode::WhenStarted},
         {"CallManually", game::StartupPoolMode::CallManually}}};
};
}  // namespace engine
