/*
 * Fills a BuildSettings from a JSON object, field by field, over the defaults a fresh object
 * starts with. Get runs Load at most once and hands out the same object from then on; Load parses
 * the file and passes each key to Read, which checks the type before assigning. A bad field
 * therefore costs only itself, and its name joins a list logged in one message at the end.
 */
#include "game/data/BuildSettings.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Takes `key` when it holds the right type; says whether anything was wrong.
template <class T>
bool Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    // An absent key is not an error: the field keeps its default and goes unreported.
    if (it == j.end()) return true;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else {
        using L = std::numeric_limits<T>;
        if (!it->is_number_integer()) return false;
        // The range is checked before any narrowing: for a 32-bit field 2147483648 is unsigned and
        // above 2147483647, so it is refused, while -1 takes the signed branch and passes.
        if (it->is_number_unsigned()
                ? it->template get<std::uint64_t>() > static_cast<std::uint64_t>(L::max())
                : it->template get<std::int64_t>() < L::min() ||
                      it->template get<std::int64_t>() > L::max())
            return false;
    }
    out = it->template get<T>();
    return true;
}

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    BuildSettings s;
    std::ifstream in(file);
    if (!in) {
        engine::Log::WarningF("[BuildSettings] cannot read {}; store links and mail are off",
                              file.string());
        return s;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // catches.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::ErrorF("[BuildSettings] {} is not a JSON object; store links and mail are off",
                            file.string());
        return s;
    }
    std::string wrong;
    auto take = [&](const char* key, auto& out) {
        if (!Read(j, key, out)) wrong += (wrong.empty() ? "" : ", ") + std::string(key);
    };
    take("productName", s.productName);
    take("version", s.version);
    take("bundleVersion", s.bundleVersion);
    take("appIdAndroid", s.appIdAndroid);
    take("appIdIOS", s.appIdIOS);
    take("androidStoreHost", s.androidStoreHost);
    take("iosStoreHost", s.iosStoreHost);
    take("shareUrl", s.shareUrl);
    take("feedbackEmail", s.feedbackEmail);
    take("feedbackEmailCC", s.feedbackEmailCC);
    if (!wrong.empty())
        engine::Log::ErrorF(
            "[BuildSettings] {}: object '', field(s) {} of the wrong type kept "
            "their defaults",
            file.string(), wrong);
    return s;
}

const BuildSettings& BuildSettings::Get() {
    // Initialised on the first call, and just once even when threads race for it.
    static const BuildSettings settings = [] {
        auto path = engine::AssetPath("settings/build.json");
        return path ? Load(*path) : BuildSettings{};
    }();
    return settings;
}

}  // namespace game
