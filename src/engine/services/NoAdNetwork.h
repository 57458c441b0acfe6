#pragma once
#include "engine/services/AdListeners.h"
#include "engine/services/IAdNetwork.h"

namespace engine {

// No ad network installed: it starts, but a load never brings an ad (nor a failure to
// retry), and a show fails.
class NoAdNetwork : public IAdNetwork {
public:
    Connection AddListener(Listener listener) override {
        return listeners_.Add(std::move(listener));
    }
    void Initialise(const std::string& sdkKey) override;
    bool IsReady(AdFormat, const std::string&) override { return false; }
    void Load(AdFormat, const std::string&) override {}
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;
    void Hide(AdFormat, const std::string&) override {}

private:
    void Report(AdNetworkEvent event);
    AdListeners listeners_;
};

}  // namespace engine
