// Rotations and vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // Measures the straight distance between the two points, so errors on several axes add up. A
    // NaN in either vector makes the comparison false and ends in the failure below, which prints
    // both vectors.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// The difference of two angles in degrees, folded into [0, 180].
float angleGap(float a, float b) {
    // Dropping whole turns first makes -30 and 330 agree: their difference is 360, and the
    // remainder is 0.
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    // A remainder of 350 is really a gap of 10 the other way round.
    return std::min(gap, 360.0f - gap);
}

// Angles are in degrees. The limit may be zero or negative, and both mean that no turn is allowed.
struct TurnCase {
    float fromYaw;
    float toYaw;
    float maxDegrees;
    float expectedYaw;
};

class RotateTowards : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateTowards, TurnsAtMostMaxDegreesAndNeverOvershoots) {
    const TurnCase c = GetParam();
    const Quat from = yawRotation(c.fromYaw);
    const Quat to = yawRotation(c.toYaw);
    const Quat turned = rotateTowards(from, to, c.maxDegrees);
    // Compares rotations and not yaw numbers, so 355 and -5 count as the same answer.
    EXPECT_LT(angleBetween(turned, yawRotation(c.expectedYaw)), 0.01f);
    // A negative limit is raised to 0 here. With -10 taken as it is, the bound would be -9.99,
    // which no angle can meet.
    EXPECT_LE(angleBetween(from, turned), std::max(c.maxDegrees, 0.0f) + 0.01f);
    // Catches a turn in the wrong direction, which the bound above would let through. From 0
    // towards 90, ending at -30 would leave 120 degrees to go instead of 60.
    EXPECT_LE(angleBetween(turned, to), angleBetween(from, to) + 0.01f);
}

// From 350 to 10 the short way is 20 degrees through 0, so a limit of 5 gives 355. From 0 to 270
// it is 90 degrees backwards, so a limit of 30 gives -30. The target of 179 stays just short of a
// half turn, where both directions would be equally short.
INSTANTIATE_TEST_SUITE_P(Core, RotateTowards,
                         ::testing::Values(TurnCase{0, 90, 30, 30},        //
                                           TurnCase{0, 90, 89.5f, 89.5f},  //
                                           TurnCase{0, 90, 90, 90},        // exactly enough
                                           TurnCase{0, 90, 500, 90},       // more than enough
                                           TurnCase{0, -90, 45, -45},      // the other way
                                           TurnCase{350, 10, 5, 355},      // across 0
                                           TurnCase{10, 350, 5, 5},        //
                                           TurnCase{0, 270, 30, -30},      // the short way
                                           TurnCase{0, 179, 100, 100},     //
                                           TurnCase{0, 90, 0, 0},          // no turn allowed
                                           TurnCase{0, 90, -10, 0},        //
                                           TurnCase{45, 45, 10, 45}));     // already there

TEST(RotateTowards, GivesExactlyTheTargetWhenItIsInReach) {
    const Quat from = fromEulerDegrees({10.0f, 20.0f, 30.0f});
    const Quat to = fromEulerDegrees({40.0f, 100.0f, 0.0f});
    const float angle = angleBetween(from, to);
    // The first limit equals the remaining angle, so being in reach has to include equality.
    for (const float max : {angle, angle + 0.001f, angle * 2.0f, 360.0f}) {
        const Quat turned = rotateTowards(from, to, max);
        // Exact equality on each component is deliberate. An almost equal result, or the same
        // rotation with its sign flipped, would fail here, and the stepping loop in the next test
        // needs the exact target in order to end.
        EXPECT_EQ(turned.w, to.w);
        EXPECT_EQ(turned.x, to.x);
        EXPECT_EQ(turned.y, to.y);
        EXPECT_EQ(turned.z, to.z);
    }
}

TEST(RotateTowards, StepByStepArrivesWithoutOvershootingOnAnyAxis) {
    // The fixed seed makes each trial repeatable, so the trial number in a failure message is
    // enough to find the case again.
    Random random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const Quat from = fromEulerDegrees(
            {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)});
        const Quat to = fromEulerDegrees(
            {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)});
        const float step = random.range(0.5f, 40.0f);
        const float total = angleBetween(from, to);
        // Rounds the number of steps up: 100 degrees at 30 a step is 3.33, so 4 steps. The small
        // subtraction stops rounding noise from adding a step, as when 90 / 30 comes out as
        // 3.0001. The minimum is 1 because even a tiny turn takes one step.
        const int expectedSteps = std::max(1, static_cast<int>(std::ceil(total / step - 1e-3f)));

        Quat current = from;
        int steps = 0;
        // Only exact arrival ends the loop normally. The cap of 1000 stops a turn that stalls; at
        // most 180 degrees in steps of at least 0.5 should need about 360.
        while (current != to && steps < 1000) {
            const float before = angleBetween(current, to);
            const Quat next = rotateTowards(current, to, step);
            ASSERT_LE(angleBetween(current, next), step + 0.05f) << "trial " << trial;
            // Each step has to use its whole allowance: with 100 degrees left and a step of 30, at
            // most 70.05 may remain. On the last step, where less than one step is left, the bound
            // becomes 0.05.
            ASSERT_LE(angleBetween(next, to), std::max(before - step, 0.0f) + 0.05f)
                << "trial " << trial;
            current = next;
            ++steps;
        }
        EXPECT_TRUE(current == to) << "trial " << trial;
        // One step of slack allows for rounding that builds up over many small turns.
        EXPECT_NEAR(steps, expectedSteps, 1) << "trial " << trial;
    }
}

TEST(AngleBetween, OfARotationAndItselfIsZero) {
    Random random(11);
    for (int i = 0; i < 100; ++i) {
        const Quat q = fromEulerDegrees(
            {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)});
        // This limit is tight for floats. A dot product one float step below 1, put through an arc
        // cosine, would already read as about 0.04 degrees.
        ASSERT_LT(angleBetween(q, q), 1e-3f) << i;
        ASSERT_LT(angleBetween(q, -q), 1e-3f) << i;
    }
}

TEST(AngleBetween, IsTheShortTurnWhicheverSignTheQuaternionHas) {
    const Quat q = yawRotation(30.0f);
    EXPECT_NEAR(angleBetween(q, -q), 0.0f, 0.01f);
    // A turn of 200 degrees is 160 the other way, and the shorter one is reported.
    EXPECT_NEAR(angleBetween(identityRotation(), yawRotation(200.0f)), 160.0f, 0.01f);
    EXPECT_NEAR(angleBetween(identityRotation(), fromEulerDegrees({90, 0, 0})), 90.0f, 0.01f);
    EXPECT_NEAR(angleBetween(yawRotation(10.0f), yawRotation(10.5f)), 0.5f, 0.001f);
    // The cosine of half of 0.01 degrees rounds to exactly 1 in a float, so an angle taken from
    // the cosine alone would come out as 0 and fail.
    EXPECT_NEAR(angleBetween(yawRotation(10.0f), yawRotation(10.01f)), 0.01f, 0.001f);
}

// The direction need not have unit length, and the name becomes the last part of the test's name.
struct LookCase {
    const char* name;
    Vec3 forward;
    float expectedYaw;  // for forwards in the ground plane
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, FacesAlongForwardWithUpKeptUp) {
    const LookCase c = GetParam();
    const Quat rotation = lookRotation(c.forward);
    EXPECT_TRUE(near(rotation * kForward, glm::normalize(c.forward)));
    // Holds for these cases because each direction is level, which leaves a pure yaw.
    EXPECT_TRUE(near(rotation * kUp, kUp));
    EXPECT_LT(angleBetween(rotation, yawRotation(c.expectedYaw)), 0.01f);
}

// Yaw starts at plus Z and grows towards plus X, so {1, 0, 1} lies halfway, at 45. The direction
// of length 3 checks that length has no effect.
INSTANTIATE_TEST_SUITE_P(Core, LookRotation,
                         ::testing::Values(LookCase{"plusZ", {0, 0, 1}, 0},
                                           LookCase{"plusX", {1, 0, 0}, 90},
                                           LookCase{"minusZ", {0, 0, -1}, 180},
                                           LookCase{"minusX", {-3, 0, 0}, 270},
                                           LookCase{"diagonal", {1, 0, 1}, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LookRotation, StraightUpOrDownStillFacesThatWay) {
    // These directions are parallel to up, so the cross product of the two is zero and gives no
    // right-hand direction to build from.
    for (const Vec3 forward : {kUp, -kUp, Vec3(0, 5, 0)}) {
        const Quat rotation = lookRotation(forward);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
        EXPECT_TRUE(near(rotation * kForward, glm::normalize(forward)));
        // A proper rotation: right, up and forward stay at right angles.
        EXPECT_NEAR(glm::dot(rotation * kRight, rotation * kUp), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(rotation * kRight, rotation * kForward), 0.0f, 1e-5f);
    }
}

TEST(LookRotation, TiltedForwardKeepsUpAsUpAsItCan) {
    const Vec3 forward = glm::normalize(Vec3(0.0f, 1.0f, 1.0f));
    const Quat rotation = lookRotation(forward);
    EXPECT_TRUE(near(rotation * kForward, forward));
    // This is world up with its part along forward removed: (0, 1, 0) minus (0, 0.5, 0.5) leaves
    // (0, 0.5, -0.5), then scaled to length 1.
    EXPECT_TRUE(near(rotation * kUp, glm::normalize(Vec3(0.0f, 1.0f, -1.0f))));
    EXPECT_TRUE(near(rotation * kRight, kRight));
}

TEST(LookRotation, OfNothingIsNoRotation) {
    // A zero vector has no direction and can't be normalized, so the identity is the agreed
    // answer.
    const Quat rotation = lookRotation(Vec3(0.0f));
    EXPECT_EQ(rotation, identityRotation());
}

TEST(YawRotation, OfNinetyTurnsForwardToPlusX) {
    EXPECT_TRUE(near(yawRotation(90.0f) * kForward, kRight));
    EXPECT_TRUE(near(yawRotation(90.0f) * kRight, -kForward));
    EXPECT_TRUE(near(yawRotation(-90.0f) * kForward, -kRight));
    EXPECT_TRUE(near(yawRotation(90.0f) * kUp, kUp));
}

struct EulerCase {
    Vec3 degrees;
};

class EulerDegrees : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerDegrees, RoundTrip) {
    const Vec3 in = GetParam().degrees;
    const Vec3 out = toEulerDegrees(fromEulerDegrees(in));
    for (int axis = 0; axis < 3; ++axis) {
        // Compares on the circle, since 359.9999 is a good reading of 0.
        EXPECT_LT(angleGap(out[axis], in[axis]), 1e-3f) << "axis " << axis;
        EXPECT_GE(out[axis], 0.0f);
        // The upper end is excluded. Adding 360 to a tiny negative angle such as -0.000001 rounds
        // to exactly 360 in a float, which would fail here.
        EXPECT_LT(out[axis], 360.0f);
    }
}

// The pitches stay less than 90 degrees from level, 300 being -60, because beyond that the same
// rotation reads back as other angles.
INSTANTIATE_TEST_SUITE_P(Core, EulerDegrees,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}},
                                           EulerCase{{0, 270, 0}}, EulerCase{{45, 0, 0}},
                                           EulerCase{{0, 0, 90}}, EulerCase{{30, 45, 60}},
                                           EulerCase{{10, 200, 300}}, EulerCase{{300, 30, 0}},
                                           EulerCase{{80, 350, 15}}, EulerCase{{359, 1, 359}},
                                           EulerCase{{-30, -90, -10}}));

TEST(EulerDegrees, AreAppliedRollThenPitchThenYaw) {
    EXPECT_TRUE(near(fromEulerDegrees({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(near(fromEulerDegrees({90, 0, 0}) * kForward, -kUp));  // pitch down
    EXPECT_TRUE(near(fromEulerDegrees({0, 0, 90}) * kRight, kUp));
    // Pitched down, then turned right: still looking down.
    EXPECT_TRUE(near(fromEulerDegrees({90, 90, 0}) * kForward, -kUp));
    // Pitch first tips forward to (0, -0.7, 0.7), then yaw swings its Z part to X. In the opposite
    // order forward would end on plus X, with no downward part.
    EXPECT_TRUE(
        near(fromEulerDegrees({45, 90, 0}) * kForward, glm::normalize(Vec3(1.0f, -1.0f, 0.0f))));
}

TEST(EulerDegrees, OutsideTheUsualRangeGiveTheSameRotation) {
    for (const Vec3 in : {Vec3(100, 0, 0), Vec3(90, 30, 0), Vec3(-90, 10, 20), Vec3(0, 720, 0)}) {
        const Quat rotation = fromEulerDegrees(in);
        // Compares rotations, because the angles themselves may change: a pitch of 100 is the same
        // rotation as pitch 80 with yaw and roll both 180.
        EXPECT_LT(angleBetween(fromEulerDegrees(toEulerDegrees(rotation)), rotation), 0.05f)
            << in.x << " " << in.y << " " << in.z;
    }
}

TEST(EulerDegrees, TheYawAloneIsTheFullReadingsYawBitForBit) {
    // Every pitch from straight down to straight up (the two ends fold the roll into the yaw),
    // the yaws around, rolls, quaternions of either sign and of any length.
    for (float pitch = -90.0f; pitch <= 90.0f; pitch += 7.5f) {
        // Small offsets land just short of, on and just past the vertical, where the way of
        // reading the yaw has to change.
        for (const float nearTop : {0.0f, 0.05f, -0.05f, 0.3f}) {
            for (float yaw = -180.0f; yaw < 540.0f; yaw += 37.0f) {
                for (const float roll : {0.0f, 15.0f, 181.0f}) {
                    const Quat q = fromEulerDegrees({pitch + nearTop, yaw, roll});
                    for (const Quat rotation : {q, -q, q * 2.5f}) {
                        const float full = toEulerDegrees(rotation).y;
                        const float alone = yawDegrees(rotation);
                        // Comparing bytes is stricter than ==, which would accept 0.0 against
                        // -0.0.
                        ASSERT_EQ(std::memcmp(&full, &alone, sizeof(float)), 0)
                            << pitch + nearTop << " " << yaw << " " << roll << ": " << full
                            << " against " << alone;
                    }
                }
            }
        }
    }
}

TEST(MoveTowards, MovesAtMostMaxDistanceAndNeverOvershoots) {
    const Vec3 from{0.0f, 0.0f, 0.0f};
    const Vec3 to{3.0f, 4.0f, 0.0f};
    // The distance is 5, so moving 1 covers a fifth of the way: (0.6, 0.8, 0).
    EXPECT_TRUE(near(moveTowards(from, to, 1.0f), {0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(moveTowards(from, to, 5.0f), to);
    EXPECT_EQ(moveTowards(from, to, 50.0f), to);
    // No distance is left here, so dividing by it to get a direction would give NaN.
    EXPECT_EQ(moveTowards(to, to, 1.0f), to);
}

}  // namespace
}  // namespace engine
