/*
 * Hands events to the main thread through a weak pointer, so one that outlives its listener list
 * is dropped.
 */
#include "engine/services/AdListeners.h"

#include "engine/services/MainThreadPost.h"

namespace engine {

void AdListeners::Post(AdNetworkEvent event) {
    std::weak_ptr<Signal<const AdNetworkEvent&>> weak = list_;
    PostToMainThread([weak, event = std::move(event)] {
        if (auto list = weak.lock()) list->Invoke(event);
    });
}

}  // namespace engine
