#pragma once
#include "engine/services/IStoreReview.h"

namespace engine {

// No store: every review request fails.
class NoStoreReview : public IStoreReview {
public:
    void RequestReviewFlow(std::function<void(std::shared_ptr<ReviewTicket>, int)> done) override;
    void LaunchReviewFlow(std::shared_ptr<ReviewTicket>, std::function<void()> done) override;
};

}  // namespace engine
