/*
 * Answers ad calls through the listeners rather than by return value: starting up posts
 * Initialised, and showing posts DisplayFailed carrying the caller's format and unit id.
 */
#include "engine/services/NoAdNetwork.h"

namespace engine {

void NoAdNetwork::Report(AdNetworkEvent event) {
    listeners_.Post(std::move(event));
}

void NoAdNetwork::Initialise(const std::string&) {
    Report({.kind = AdNetworkEventKind::Initialised});
}

void NoAdNetwork::Show(AdFormat format, const std::string& unitId, const std::string&) {
    Report({.kind = AdNetworkEventKind::DisplayFailed,
            .format = format,
            .unitId = unitId,
            .error = "no ad network"});
}

}  // namespace engine
