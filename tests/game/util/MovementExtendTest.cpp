/*
 * Checks the jump and curve arithmetic against values worked out by hand. A jump is first
 * calculated from its height, end and duration, and the resulting gravity and start velocity are
 * then fed to the position function, so the two halves must agree with each other. Input that
 * allows no jump must give zeros.
 */
#include "game/util/MovementExtend.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/util/JumpDataExtend.h"
#include "game/util/VectorExtend.h"

namespace {

using engine::Vec3;
using game::JumpDataExtend;
using game::MovementExtend;

constexpr float kTol = 1e-4f;

// The first jump rises 2 in half of its 1 s, so gravity is -2 * 2 / 0.25 = -16 and the start
// velocity is 16 * 0.5 = 8.
TEST(MovementExtend, JumpRisesToItsTopAndLandsOnTime) {
    game::JumpData jump = MovementExtend::CalculateJumpData(2, 0, 1);
    EXPECT_NEAR(jump.gravity, -16, kTol);
    EXPECT_NEAR(jump.initialVelocity, 8, kTol);
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(jump, 0.5f), 2, kTol);  // top after 0.5 s
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(jump, 1), 0, kTol);

    game::JumpData lower = MovementExtend::CalculateJumpData(2, -6, 1);
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(lower, 1), -6, kTol);
    // The top is where the velocity has dropped to zero. Rising 2 and falling 8 within 1 s takes
    // gravity -36 and velocity 12, so the top comes after 1/3 s.
    float rise = lower.initialVelocity / -lower.gravity;
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(lower, rise), 2, kTol);
}

TEST(MovementExtend, ImpossibleJumpGivesAStillOneAndWarns) {
    engine::LogCapture logs;
    // The cases are no height, an end at 3 above a top of 2, and no time. Each one must add one
    // warning.
    for (auto [h, p, t] : {std::tuple{0.f, 0.f, 1.f}, {2.f, 3.f, 1.f}, {2.f, 0.f, 0.f}}) {
        game::JumpData jump = MovementExtend::CalculateJumpData(h, p, t);
        EXPECT_EQ(jump.gravity, 0);
        EXPECT_EQ(jump.initialVelocity, 0);
    }
    EXPECT_EQ(logs.Containing("[MovementExtend] ", engine::LogLevel::Warning).size(), 3u);
    game::JumpData3D none = MovementExtend::CalculateJumpData(Vec3{}, Vec3{1, 1, 1}, Vec3{}, 0);
    EXPECT_EQ(none.initialVelocity, Vec3{});
}

TEST(MovementExtend, JumpPerAxis) {
    Vec3 start{1, 0, 0}, end{5, 0, -2};
    game::JumpData3D jump = MovementExtend::CalculateJumpData(start, end, Vec3{0, 2, -4}, 1);
    // Across x with no bend: a straight run.
    EXPECT_EQ(jump.gravity.x, 0);
    EXPECT_NEAR(jump.initialVelocity.x, 4, kTol);
    // Up: a throw that lands at the end height in time.
    EXPECT_NEAR(jump.gravity.y, -4, kTol);
    EXPECT_NEAR(jump.initialVelocity.y, 2, kTol);
    // Across z towards a bend of -4 that ends at -2: the throw peaks at -4 and lands at -2.
    Vec3 at = JumpDataExtend::GetPositionAtTime(jump, 1);
    // Positions are relative to the start: x goes from 1 to 5, which reads as 4.
    EXPECT_NEAR(at.x, 4, kTol);
    EXPECT_NEAR(at.y, 0, kTol);
    EXPECT_NEAR(at.z, -2, kTol);
    // On this axis the velocity is negative and the gravity positive, so the quotient is still a
    // positive time.
    float rise = jump.initialVelocity.z / -jump.gravity.z;
    EXPECT_NEAR(JumpDataExtend::GetPositionAtTime(jump, rise).z, -4, kTol);
}

// The velocity is 2(1 - t)(p1 - p0) + 2t(p2 - p1), with t held between 0 and 1. At t = 0.5 that is
// (1, 2, 0) + (3, -2, 0) = (4, 0, 0); -1 counts as 0 and 1.5 as 1.
TEST(MovementExtend, QuadraticVelocityClampsItsParameter) {
    Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{4, 0, 0};
    Vec3 end{6, -4, 0};  // 2 (p2 - p1)
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(1.5f, p0, p1, p2), end);
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(1, p0, p1, p2), end);
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(-1, p0, p1, p2), (Vec3{2, 4, 0}));
    EXPECT_EQ(MovementExtend::CalculateQuadraticVelocity(0.5f, p0, p1, p2), (Vec3{4, 0, 0}));
}

TEST(VectorExtend, ComponentWiseProducts) {
    EXPECT_EQ(game::VectorExtend::Multi(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{4, 10, 18}));
    EXPECT_EQ(game::VectorExtend::Multi(Vec3{1, 2, 3}, -1, 0, 2), (Vec3{-1, 0, 6}));
    EXPECT_EQ(game::VectorExtend::Multi(engine::Vec2{2, 3}, engine::Vec2{4, -1}),
              (engine::Vec2{8, -3}));
}

}  // namespace
