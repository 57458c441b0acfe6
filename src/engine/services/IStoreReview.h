#pragma once
#include <functional>
#include <memory>

namespace engine {

// Permission to show the rating sheet once, from a review request.
struct ReviewTicket {
    virtual ~ReviewTicket() = default;
};

// The store's rating flow. Both answers come on the main thread, later than the call.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    // error 0 means a ticket came.
    virtual void RequestReviewFlow(
        std::function<void(std::shared_ptr<ReviewTicket> ticket, int error)> done) = 0;
    // `done` once the flow ended, whatever the player did.
    virtual void LaunchReviewFlow(std::shared_ptr<ReviewTicket> ticket,
                                  std::function<void()> done) = 0;
};

}  // namespace engine
