#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Tuning values from a server. Values read as text; a key the server never sent reads as
// its default.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Asks the server; `done` comes on the main thread with whether fresh values arrived,
    // and why not. After a failure the last good answer (if any) is what Activate uses.
    virtual void Fetch(std::function<void(bool ok, std::string reason)> done) = 0;
    // Makes the fetched values the ones GetString reads.
    virtual void Activate() = 0;
    virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace engine
