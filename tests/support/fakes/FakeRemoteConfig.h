/*
 * Models remote values in stages: a fetch copies `server` into `fetched_`, Activate makes that
 * copy current, and GetString reads the active values before the defaults. Fetched values
 * therefore stay invisible until Activate is called.
 */
#pragma once
#include <map>
#include <string>

#include "engine/services/IRemoteConfig.h"
#include "engine/services/MainThreadPost.h"

// Remote values set by the test; a fetch answers `fetchOk` at the next frame.
class FakeRemoteConfig : public engine::IRemoteConfig {
public:
    bool fetchOk = true;
    int fetches = 0;
    std::map<std::string, std::string> server;  // what a successful fetch brings

    void SetDefaults(const std::map<std::string, std::string>& defaults) override {
        defaults_ = defaults;
    }
    void Fetch(std::function<void(bool, std::string)> done) override {
        ++fetches;
        // `fetchOk` is read now but `server` only on delivery. The post holds `this`, so the fake
        // must still exist then.
        engine::PostToMainThread([done = std::move(done), ok = fetchOk, this] {
            if (ok) fetched_ = server;
            done(ok, ok ? "" : "offline");
        });
    }
    // Replaces the whole set, so a key gone from the server falls back to its default.
    void Activate() override { active_ = fetched_; }
    std::string GetString(std::string_view key) const override {
        const std::string k(key);
        if (auto it = active_.find(k); it != active_.end()) return it->second;
        if (auto it = defaults_.find(k); it != defaults_.end()) return it->second;
        return {};
    }

private:
    std::map<std::string, std::string> defaults_, fetched_, active_;
};
