// The general number format of the win screen's damage value.
#include "game/battle/FloatFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(FormatGeneral, SevenSignificantDigitsAndExponentFromTenMillion) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {750000.0f, "750000"},
        {1.5f, "1.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1234.5f, "1234.5"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999"},
        // 1234567.75 as a float: rounded to seven digits, no exponent below ten million.
        {1234567.8f, "1234568"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {123456789.0f, "1.234568E+08"},
        // The float nearest 99999999 is 100000000.
        {99999999.0f, "1E+08"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        // Below 0.0001 the exponent takes over, as at the top of the range.
        {0.00005f, "5E-05"},
        {0.00001f, "1E-05"},
        {1.0e-10f, "1E-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGeneral(c.value), c.expected) << "value " << c.value;
    }
}

TEST(FormatGeneral, NonFiniteValuesHaveNames) {
    EXPECT_EQ(formatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatGeneral(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(formatGeneral(-std::numeric_limits<float>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace game
