#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class IRemoteConfig;
}

namespace game {

struct GameConfig;

// The five remote tuning keys and how they land in GameConfig.
struct RemoteTuning {
    static constexpr std::string_view kPreferenceShowAoa = "is_show_aoa";

    static std::map<std::string, std::string> Defaults();
    // Applies every key it can read; a value that is not a whole number logs one line and
    // leaves its field as it was, and the later keys still apply.
    static void Apply(const engine::IRemoteConfig& config, GameConfig& gameConfig);
    // A whole number, or none ("12", "-3"; not "", "1.5", "x").
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace game
