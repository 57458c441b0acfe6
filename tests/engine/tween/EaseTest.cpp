/*
 * Checks the easing curves, which Evaluate computes from a progress t: their fixed ends, known
 * values between, and the overshoot of some.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so InOutBounce has to remain the last value for the loop to cover
    // all curves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(engine::Evaluate(e, 0), 0, 1e-5) << "ease " << i;
        EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-5) << "ease " << i;
    }
}

TEST(Ease, KnownMidpointsAndClamping) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Samples follow from the formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InOutQuint
    // at 0.75 is 1 - 16 * 0.25^5 = 0.984375. The last two rows lie outside 0 to 1; without
    // clamping, InCubic at 2 would give 8.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutCirc, 0.5f, 0.5f},     {Ease::OutBounce, 1 / 2.75f, 1.f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::Linear, -1.f, 0.f},
        {Ease::InCubic, 2.f, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershoot) {
    // Clamping applies to t, not to the result, so callers must expect values beyond both ends.
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.6f), 1.f);
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

}  // namespace
