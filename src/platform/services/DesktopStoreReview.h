#pragma once
#include <string>

#include "engine/services/IStoreReview.h"

namespace platform {

// The desktop's review flow: the game's store page in the browser.
class DesktopStoreReview : public engine::IStoreReview {
public:
    explicit DesktopStoreReview(std::string storePage) : storePage_(std::move(storePage)) {}

    void RequestReviewFlow(
        std::function<void(std::shared_ptr<engine::ReviewTicket>, int)> done) override;
    void LaunchReviewFlow(std::shared_ptr<engine::ReviewTicket> ticket,
                          std::function<void()> done) override;

private:
    std::string storePage_;
};

}  // namespace platform
