#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

// Values that come with the build rather than the scene: product name and version, the
// store hosts, the application ids and the feedback address (assets/settings/build.json).
struct BuildSettings {
    std::string productName = "Pagecraft";
    std::string version = "0.0.0";
    std::int32_t bundleVersion = 0;
    std::string appIdAndroid;
    std::string appIdIOS;
    std::string androidStoreHost;  // "https://..." without a trailing slash
    std::string iosStoreHost;
    std::string shareUrl;  // the link shared when the platform has no store of its own
    std::string feedbackEmail;
    std::string feedbackEmailCC;

    // Reads `file`; a missing or damaged file, or a key of the wrong type, logs one line
    // and leaves the values it could not read at the defaults above.
    static BuildSettings Load(const std::filesystem::path& file);
    // The build's settings, read once from the asset folder.
    static const BuildSettings& Get();
};

}  // namespace game
