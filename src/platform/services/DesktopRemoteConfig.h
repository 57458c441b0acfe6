#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/IRemoteConfig.h"

namespace platform {

// Tuning values fetched as one JSON object ({"time_show_ad": 30, ...}) from an address.
// The last good answer is kept in the data folder and is in force from the start of the
// next run, so an offline start still plays with it. Main thread; the transfer is polled
// once a frame through the main-thread queue, and the answer parsed off it. An answer over
// 64 KB is refused.
class DesktopRemoteConfig : public engine::IRemoteConfig {
public:
    DesktopRemoteConfig(std::string url, std::filesystem::path cacheFile);

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void Fetch(std::function<void(bool ok, std::string reason)> done) override;
    void Activate() override;
    std::string GetString(std::string_view key) const override;

    // An answer body as key → text; none when it is not a JSON object.
    static std::optional<std::map<std::string, std::string>> Parse(const std::string& body);

private:
    struct Pending;
    static void Poll(std::shared_ptr<Pending> pending);
    void Finish(std::optional<std::map<std::string, std::string>> values,
                const std::function<void(bool, std::string)>& done);

    std::string url_;
    std::filesystem::path cacheFile_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
