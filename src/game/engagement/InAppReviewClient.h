#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/IStoreReview.h"
#include "game/events/Session.h"

namespace game {

// The store's rating sheet, asked for when the player gives five stars. One flow runs at
// a time; a request while one runs is ignored. Main thread only.
class InAppReviewClient : public engine::Component {
public:
    static InAppReviewClient* instance() { return Live<InAppReviewClient>().Get(); }

    // Starts the review flow and returns at once.
    void StartRequestReview();
    bool Running() const { return running_; }
    // The ticket of the running flow; empty otherwise.
    const std::shared_ptr<engine::ReviewTicket>& playReviewInfo() const { return playReviewInfo_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::ReviewTicket> playReviewInfo_;
    bool running_ = false;
};

}  // namespace game
