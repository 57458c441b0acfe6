#pragma once
#include <memory>

#include "engine/core/Signal.h"
#include "engine/services/IAdNetwork.h"

namespace engine {

// The listeners of an ad network, and the one way networks report to them: on the main
// thread, at the next frame, to the listeners alive then.
class AdListeners {
public:
    Connection Add(IAdNetwork::Listener listener) {
        return list_->AddListener(std::move(listener));
    }
    // Reports `event` at the start of the next frame.
    void Post(AdNetworkEvent event);
    // Reports `event` now (the caller is already on the main thread, in a frame).
    void Deliver(const AdNetworkEvent& event) const { list_->Invoke(event); }

private:
    std::shared_ptr<Signal<const AdNetworkEvent&>> list_ =
        std::make_shared<Signal<const AdNetworkEvent&>>();
};

}  // namespace engine
