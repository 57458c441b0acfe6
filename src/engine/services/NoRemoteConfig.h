#pragma once
#include "engine/services/IRemoteConfig.h"

namespace engine {

// No server: every fetch fails and every key reads as its default.
class NoRemoteConfig : public IRemoteConfig {
public:
    void SetDefaults(const std::map<std::string, std::string>& defaults) override {
        defaults_ = {defaults.begin(), defaults.end()};
    }
    void Fetch(std::function<void(bool, std::string)> done) override;
    void Activate() override {}
    std::string GetString(std::string_view key) const override;

private:
    std::map<std::string, std::string, std::less<>> defaults_;
};

}  // namespace engine
