/*
 * Supplies the fallback text for the remote keys and turns the fetched text into GameConfig
 * fields. Each key is read and parsed by itself, so one bad value cannot block the others.
 */
#include "game/analytics/RemoteTuning.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/services/IRemoteConfig.h"
#include "game/data/GameConfig.h"

namespace game {

std::map<std::string, std::string> RemoteTuning::Defaults() {
    return {{"time_show_ad", "30"},
            {"rating_config", "0"},
            {"is_show_aoa", "1"},
            {"is_switch_app", "1"},
            {"force_step", "1"}};
}

std::optional<int> RemoteTuning::ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5" yields 1 with `end` at the
    // dot and is refused here. A number too large for int sets `error`.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void RemoteTuning::Apply(const engine::IRemoteConfig& config, GameConfig& gameConfig) {
    auto read = [&](const char* key) -> std::optional<int> {
        const std::string text = config.GetString(key);
        auto value = ParseInt(text);
        // An empty "time_show_ad" is the one unreadable value that logs nothing; its field is
        // still kept.
        if (!value && !(text.empty() && std::string_view(key) == "time_show_ad"))
            engine::Log::WarningF("[FireBase] {} is not a whole number; kept as it was", key);
        return value;
    };
    if (auto v = read("time_show_ad")) gameConfig.timePlayToShowAds = *v;
    // For the flags only 1 means true; 0, 2 or -1 all mean false.
    if (auto v = read("rating_config")) gameConfig.isShowRate = *v == 1;
    if (auto v = read("is_show_aoa")) gameConfig.isShowAOA = *v == 1;
    if (auto v = read("is_switch_app")) gameConfig.isSwitchApp = *v == 1;
    if (auto v = read("force_step")) gameConfig.isForceStep = *v == 1;
}

}  // namespace game
