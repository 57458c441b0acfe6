// libFuzzer target for the prefab loader (scripts/fuzz.sh builds and runs it). Any input
// must load or give nothing with one logged error; it must never throw or abort.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json tree = engine::Json::parse(text, nullptr, false);
    if (tree.is_discarded()) return 0;
    engine::LogCapture logs;
    auto root = engine::ParsePrefab(tree, "fuzz.json");
    // A refused file says why exactly once.
    if (!root && logs.Containing("[Prefab] fuzz.json").size() != 1) std::abort();
    return 0;
}
