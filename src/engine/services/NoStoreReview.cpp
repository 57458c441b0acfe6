/*
 * Both calls answer through a main-thread post: a request brings a null ticket with error 1, a
 * launch just runs `done`.
 */
#include "engine/services/NoStoreReview.h"

#include "engine/services/MainThreadPost.h"

namespace engine {

void NoStoreReview::RequestReviewFlow(
    std::function<void(std::shared_ptr<ReviewTicket>, int)> done) {
    PostToMainThread([done = std::move(done)] { done(nullptr, 1); });
}

void NoStoreReview::LaunchReviewFlow(std::shared_ptr<ReviewTicket>, std::function<void()> done) {
    PostToMainThread(std::move(done));
}

}  // namespace engine
