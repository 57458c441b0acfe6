#include "engine/services/NoAdNetwork.h"

namespace engine {

void NoAdNetwork::Report(AdNetworkEvent event) {
    listeners_.Post(std::move(event));
}

void NoAdNetwork::Initialise(const std::string&) {
    Report({.kind = AdNetworkEventKind::Initialised});
}

void NoAdNetwork::Load(AdFormat format, const std::string& unitId) {
    Report({.kind = AdNetworkEventKind::LoadFailed,
            .format = format,
            .unitId = unitId,
            .error = "no ad network"});
}

void NoAdNetwork::Show(AdFormat format, const std::string& unitId, const std::string&) {
    Report({.kind = AdNetworkEventKind::DisplayFailed,
            .format = format,
            .unitId = unitId,
            .error = "no ad network"});
}

}  // namespace engine
