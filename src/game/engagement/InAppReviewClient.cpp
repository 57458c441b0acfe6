/*
 * Runs the store's rating flow in two asynchronous steps: a request yields a ticket, and the
 * launch uses it. running_ stays set from the request until it fails or the launch reports its
 * end.
 */
#include "game/engagement/InAppReviewClient.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

void InAppReviewClient::Awake() {
    auto& live = Live<InAppReviewClient>();
    if (!live) live.Reset(this);
}

void InAppReviewClient::OnDestroy() {
    // Only the registered instance empties the slot, so destroying a duplicate leaves the first
    // one reachable.
    if (Live<InAppReviewClient>().Get() == this) Live<InAppReviewClient>().Reset();
}

void InAppReviewClient::StartRequestReview() {
    // Two sheets at once would stack store pages; the second tap waits for the first.
    if (running_) {
        engine::Log::Info("[Review] a review flow is already running");
        return;
    }
    running_ = true;
    // The callbacks can outlive the component, so they ask this Ref each time instead of capturing
    // a bare pointer.
    engine::Ref<InAppReviewClient> self(this);
    engine::Services::StoreReview().RequestReviewFlow(
        [self](std::shared_ptr<engine::ReviewTicket> ticket, int error) {
            InAppReviewClient* client = self.Get();
            if (!client) return;
            if (error != 0 || !ticket) {
                // Without this, one failed request would block every later one.
                client->running_ = false;
                return;
            }
            client->playReviewInfo_ = std::move(ticket);
            engine::Services::StoreReview().LaunchReviewFlow(client->playReviewInfo_, [self] {
                if (InAppReviewClient* c = self.Get()) {
                    c->playReviewInfo_.reset();
                    c->running_ = false;
                }
            });
        });
}

}  // namespace game
