/*
 * Checks softLimit() as a curve from one sample to one sample: unchanged up to and including the
 * knee, bent above it but kept within -1 to 1, with fixed results for NaN and the infinities.
 */
#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(SoftLimiterTest, PassesQuietSamplesUnchanged) {
    for (const float sample : {0.0f, 0.1f, -0.1f, 0.5f, -0.5f, 0.79f, -0.79f, kSoftLimiterKnee}) {
        EXPECT_EQ(softLimit(sample), sample);
    }
}

TEST(SoftLimiterTest, StaysInRangeAndKeepsOrderAndSign) {
    float previous = softLimit(-100.0f);
    EXPECT_GE(previous, -1.0f);
    for (float x = -100.0f; x <= 100.0f; x += 0.01f) {
        const float y = softLimit(x);
        ASSERT_LE(y, 1.0f) << x;
        ASSERT_GE(y, -1.0f) << x;
        ASSERT_GE(y, previous) << "not monotonic at " << x;
        ASSERT_EQ(softLimit(-x), -y) << x;
        previous = y;
    }
}

TEST(SoftLimiterTest, BendsWithoutAStepAtTheKnee) {
    // At 1e-4 past the knee the result may differ from the input by at most 1e-6, so a jump in
    // level there fails.
    const float justAbove = kSoftLimiterKnee + 1e-4f;
    EXPECT_NEAR(softLimit(justAbove), justAbove, 1e-6f);
    EXPECT_LT(softLimit(1.0f), 1.0f);
    EXPECT_GT(softLimit(1.0f), kSoftLimiterKnee);
}

TEST(SoftLimiterTest, NonFiniteSamplesAreTamed) {
    EXPECT_EQ(softLimit(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(softLimit(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ(softLimit(-std::numeric_limits<float>::infinity()), -1.0f);
}

}  // namespace
}  // namespace engine
