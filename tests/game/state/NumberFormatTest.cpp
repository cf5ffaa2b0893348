/*
 * Checks how numbers are turned into display text and how float records become whole scores. The
 * formatting table runs each value through two locales, the classic one and one with a
 * dot-grouping facet, so rounding and separators are tested together. The score checks cover
 * truncation and the inputs a 64-bit integer cannot hold.
 */
#include <gtest/gtest.h>

#include <locale>

#include "game/state/NumberFormat.h"

namespace {

// A culture that groups with dots, as many European ones do.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, and the last size given repeats to
    // the left.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormat, RoundsAndGroupsByThousandsWithTheCulturesSeparator) {
    // The locale takes over the facet and deletes it, so there is no delete here.
    const std::locale dots(std::locale::classic(), new DotGrouping);
    struct Case {
        double value;
        const char* plain;  // a culture without grouping of its own gets ","
        const char* dotted;
    };
    const Case cases[] = {
        {0.0, "0", "0"},
        {12.6, "13", "13"},
        {999.4, "999", "999"},
        {999.5, "1,000", "1.000"},
        {1234.6, "1,235", "1.235"},
        {1234567.0, "1,234,567", "1.234.567"},
        {-0.4, "0", "0"},
        {-1234.5, "-1,235", "-1.235"},
        {2.5, "3", "3"},  // halves go away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(game::formatN0(c.value, std::locale::classic()), c.plain);
        EXPECT_EQ(game::formatN0(c.value, dots), c.dotted);
    }
    // 3.4e38 has 39 digits before the point, which take 12 separators.
    EXPECT_EQ(game::formatN0(3.4e38, std::locale::classic()).size(), 39u + 12u);
}

TEST(NumberFormat, RecordsBecomeScoresTruncatedTowardZero) {
    EXPECT_EQ(game::toScore(12.6f), 12);
    EXPECT_EQ(game::toScore(-12.6f), -12);
    EXPECT_EQ(game::toScore(0.0f), 0);
    // Too large for 64 bits, so it stops at the top; NaN below becomes 0.
    EXPECT_EQ(game::toScore(3.4e38f), INT64_MAX);
    EXPECT_EQ(game::toScore(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
