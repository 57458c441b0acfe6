/*
 * Holds back the callbacks of both review steps so that a test decides when each completes. One
 * callback is kept per step, and a second call before the answer replaces the first.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/services/IStoreReview.h"

// A store review whose answers the test releases by hand.
class FakeStoreReview : public engine::IStoreReview {
public:
    int requests = 0;
    int launches = 0;
    std::function<void(std::shared_ptr<engine::ReviewTicket>, int)> pendingRequest;
    std::function<void()> pendingLaunch;

    void RequestReviewFlow(
        std::function<void(std::shared_ptr<engine::ReviewTicket>, int)> done) override {
        ++requests;
        pendingRequest = std::move(done);
    }
    void LaunchReviewFlow(std::shared_ptr<engine::ReviewTicket>,
                          std::function<void()> done) override {
        ++launches;
        pendingLaunch = std::move(done);
    }
    void AnswerRequest(int error) {
        // The slot is emptied before the callback runs, so a new request made from inside it is
        // kept. With nothing pending, the call throws std::bad_function_call.
        auto done = std::exchange(pendingRequest, nullptr);
        // Only error 0 comes with a ticket; other codes come with null.
        done(error == 0 ? std::make_shared<engine::ReviewTicket>() : nullptr, error);
    }
    void FinishLaunch() { std::exchange(pendingLaunch, nullptr)(); }
};
