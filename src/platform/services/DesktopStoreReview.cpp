/*
 * Stands in for a store's review dialog by opening the store page, and reports both steps through
 * the main-thread queue.
 */
#include "platform/services/DesktopStoreReview.h"

#include "engine/core/Log.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/MainThreadPost.h"
#include "engine/services/Services.h"

namespace platform {

// Without a store page the answer is a null ticket and code 1; otherwise an empty ticket and 0.
void DesktopStoreReview::RequestReviewFlow(
    std::function<void(std::shared_ptr<engine::ReviewTicket>, int)> done) {
    const bool known = !storePage_.empty();
    engine::PostToMainThread([done = std::move(done), known] {
        if (known)
            done(std::make_shared<engine::ReviewTicket>(), 0);
        else
            done(nullptr, 1);
    });
}

void DesktopStoreReview::LaunchReviewFlow(std::shared_ptr<engine::ReviewTicket>,
                                          std::function<void()> done) {
    // A page that fails to open is only logged; `done` is posted either way, so the caller's flow
    // goes on.
    if (auto result = engine::Services::UrlOpener().Open(storePage_); !result)
        engine::Log::WarningF("[Review] the store page did not open: {}", result.error);
    engine::PostToMainThread(std::move(done));
}

}  // namespace platform
