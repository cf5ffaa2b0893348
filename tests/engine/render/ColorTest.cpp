/*
 * Checks that colours convert from bytes and to and from vectors, and blend, with out-of-range
 * input clamped.
 */
#include "engine/render/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, FromBytesScalesAndClamps) {
    const Color sky = Color::fromBytes(111, 136, 255, 255);
    EXPECT_FLOAT_EQ(sky.r, 111.0f / 255.0f);
    EXPECT_FLOAT_EQ(sky.g, 136.0f / 255.0f);
    EXPECT_FLOAT_EQ(sky.b, 1.0f);
    EXPECT_FLOAT_EQ(sky.a, 1.0f);
    EXPECT_EQ(Color::fromBytes(-20, 300, 0, 0), Color(0.0f, 1.0f, 0.0f, 0.0f));
    // Alpha may be left out and then means opaque.
    EXPECT_FLOAT_EQ(Color::fromBytes(1, 2, 3).a, 1.0f);
}

TEST(ColorTest, PassesThroughVec4Unchanged) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    const Vec4 v = c;
    EXPECT_EQ(v, Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color(v), c);
}

TEST(ColorTest, LerpClampsItsFraction) {
    const Color from = Color::green();
    // The zero alpha shows that lerp blends alpha with the other channels: halfway between 1 and 0
    // is 0.5.
    const Color to = Color::red().withAlpha(0.0f);
    EXPECT_EQ(Color::lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(Color::lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::lerp(from, to, 2.0f), to);
}

}  // namespace
}  // namespace engine
