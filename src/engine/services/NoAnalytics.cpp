/*
 * Gives the dependency answer through a main-thread post, so `done` runs after CheckDependencies
 * has returned.
 */
#include "engine/services/NoAnalytics.h"

#include "engine/services/MainThreadPost.h"

namespace engine {

void NoAnalytics::CheckDependencies(std::function<void(bool, std::string)> done) {
    PostToMainThread([done = std::move(done)] { done(true, "NoAnalytics"); });
}

}  // namespace engine
