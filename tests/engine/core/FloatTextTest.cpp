// The one way a float is written as text (replays and dumps): short, and read back exactly.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/FloatText.h"

namespace engine {
namespace {

// Checks shortestFloatText against a table of exact texts, each read back with strtof, and against
// infinities and NaN, where only the text is compared.
TEST(FloatTextTest, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 here.
    // One digit is enough for 1e-45 because the smallest subnormal is the float nearest to it.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {1.0f / 60.0f, "0.016666668"},
        {16777217.0f, "16777216"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {FLT_TRUE_MIN, "1e-45"},
        {-0.0f, "-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = shortestFloatText(c.value);
        EXPECT_EQ(text, c.text);
        const float back = std::strtof(text.c_str(), nullptr);
        // -0.0f == 0.0f is true, so a lost sign would pass the value comparison.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
        EXPECT_EQ(back, c.value);
    }
}

TEST(FloatTextTest, NamesTheValuesThatAreNoNumber) {
    EXPECT_EQ(shortestFloatText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(shortestFloatText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(shortestFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace engine
