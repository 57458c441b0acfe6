/*
 * Keeps one process-wide list of layer names in which a name's position is its index, and bumps a
 * version on each replacement so that indices cached by renderers are looked up again.
 */
#include "engine/scene2d/SortingLayers.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    std::vector<std::string> names{"Default", "Gameplay", "UI"};
    std::set<std::string, std::less<>> reported;
    // Starts at 1 while SortingLayerIndex starts at 0, so the first Of call does a real lookup.
    int version = 1;
};
State& Layers() {
    static State s;
    return s;
}
}  // namespace

void SortingLayers::Configure(std::vector<std::string> names) {
    State& s = Layers();
    s.names = names.empty() ? std::vector<std::string>{"Default", "Gameplay", "UI"}
                            : std::move(names);
    s.reported.clear();
    ++s.version;
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    State& s = Layers();
    for (std::size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    // insert succeeds only for a name not reported yet; front() exists because Configure never
    // stores an empty list.
    if (s.reported.insert(std::string(name)).second)
        Log::WarningF("Sorting layer '{}' is not configured; drawing it on '{}'", name,
                      s.names.front());
    return 0;
}

int SortingLayers::Version() {
    return Layers().version;
}

}  // namespace engine
