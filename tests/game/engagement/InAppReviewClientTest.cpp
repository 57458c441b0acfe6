/*
 * Drives the review client through a fake review service to show that a flow has two stages,
 * request and launch, and that its ticket is dropped at the end.
 */
#include "game/engagement/InAppReviewClient.h"

#include <gtest/gtest.h>

#include "support/ServicesWorld.h"

namespace {

TEST(InAppReviewClient, OneFlowAtATimeAndTicketOnlyWhileRunning) {
    ServicesWorld world;
    auto& client = engine::GameObject::Create("Review").AddComponent<game::InAppReviewClient>();
    client.StartRequestReview();
    client.StartRequestReview();
    EXPECT_EQ(world.review->requests, 1);
    world.review->AnswerRequest(0);
    EXPECT_TRUE(client.playReviewInfo());
    EXPECT_EQ(world.review->launches, 1);
    world.review->FinishLaunch();
    EXPECT_FALSE(client.playReviewInfo());
    EXPECT_FALSE(client.Running());

    client.StartRequestReview();
    // A non-zero answer ends the flow without a launch, so the count stays at 1.
    world.review->AnswerRequest(3);
    EXPECT_FALSE(client.playReviewInfo());
    EXPECT_EQ(world.review->launches, 1);
    EXPECT_FALSE(client.Running());
}

}  // namespace
