/*
 * Fetch posts its failure for a later frame, while GetString searches the defaults alone and gives
 * an empty string for a key without one.
 */
#include "engine/services/NoRemoteConfig.h"

#include "engine/services/MainThreadPost.h"

namespace engine {

void NoRemoteConfig::Fetch(std::function<void(bool, std::string)> done) {
    PostToMainThread([done = std::move(done)] { done(false, "no remote configuration"); });
}

std::string NoRemoteConfig::GetString(std::string_view key) const {
    auto it = defaults_.find(key);
    return it == defaults_.end() ? std::string() : it->second;
}

}  // namespace engine
