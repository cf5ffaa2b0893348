// The endless difficulty's health table, tint and template choice.

#include "game/waves/EndlessTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace game {
namespace {

// The table as the schedule defines it, step by step, in single precision: the 80 set values,
// 200 grown entries appended, then the boss positions patched in increasing order.
std::vector<float> tableAsDefined() {
    // Starts with the 80 set values, so the entry appended for n lands at index 79 + n.
    std::vector<float> table = fixedEnemyHealth();
    for (int n = 1; n <= 200; ++n) {
        // The test compares bit for bit, so the power is rounded to float before it is multiplied;
        // another order of operations could change the last bit.
        const float power = std::pow(1.03f, static_cast<float>(n));
        table.push_back(power * 8200000.0f);
    }
    // Positions count from 0 within a block of 20. 17, 18 and 19 all build on position 16, and 4,
    // 9 and 14 on the entry before them, so no boss builds on another boss. Entry 97, for example,
    // has position 17 and becomes ten times entry 96.
    for (size_t k = 80; k < 280; ++k) {
        const size_t position = k % 20;
        if (position == 4 || position == 9 || position == 14 || position == 17) {
            table[k] = table[k - 1] * 10.0f;
        } else if (position == 18) {
            table[k] = table[k - 2] * 10.0f * 1.03f;
        } else if (position == 19) {
            table[k] = table[k - 3] * 10.0f * 1.03f * 1.03f;
        }
    }
    return table;
}

// The six positions in a block of 20 that do not follow the plain 3 % growth.
bool isBossPosition(size_t k) {
    const size_t position = k % 20;
    return position == 4 || position == 9 || position == 14 || position >= 17;
}

// The fixed values extended to `count` entries in a single call; the tests compare other ways of
// growing the table with this one.
std::vector<float> builtTable(size_t count = kBuiltHealthEntries) {
    std::vector<float> table = fixedEnemyHealth();
    extendEnemyHealth(table, count);
    return table;
}

TEST(EndlessHealth, FixedEntriesAreTheSetValues) {
    const std::vector<float> fixed = fixedEnemyHealth();
    ASSERT_EQ(fixed.size(), 80u);
    struct Case {
        int wave;
        float health;
    };
    const Case cases[] = {{1, 50},        {5, 15000},     {10, 120000},
                          {34, 2222222},  {38, 18000000}, {45, 36000000},
                          {58, 35000000}, {78, 60000000}, {80, 85000000}};
    for (const Case& c : cases) {
        // Waves count from 1 and entries from 0, so wave 80 is entry 79.
        EXPECT_EQ(fixed[static_cast<size_t>(c.wave - 1)], c.health) << "wave " << c.wave;
    }
}

// EXPECT_EQ on floats allows no tolerance. The 280 entries are the 80 set ones and the 200 grown
// ones.
TEST(EndlessHealth, BuiltTableMatchesTheDefinitionBitForBit) {
    const std::vector<float> expected = tableAsDefined();
    const std::vector<float> table = builtTable();
    ASSERT_EQ(table.size(), 280u);
    for (size_t k = 0; k < table.size(); ++k) {
        EXPECT_EQ(table[k], expected[k]) << "entry " << k;
    }
}

TEST(EndlessHealth, SampleWavesHaveTheirDocumentedHealth) {
    const std::vector<float> table = builtTable();
    struct Case {
        int wave;
        double about;
    };
    // Wave 81 is one step of growth: 8,200,000 * 1.03 = 8,446,000. Wave 85 is ten times wave 84,
    // about 9.23 million. The figures are rounded to three digits, hence the tolerance of half a
    // percent.
    const Case cases[] = {{81, 8.45e6}, {85, 92.3e6}, {97, 13.6e6},  {98, 136e6},
                          {99, 140e6},  {100, 144e6}, {101, 15.3e6}, {280, 29.4e9}};
    for (const Case& c : cases) {
        const double health = table[static_cast<size_t>(c.wave - 1)];
        EXPECT_NEAR(health / c.about, 1.0, 0.005) << "wave " << c.wave << " has " << health;
    }
    // Wave 80 keeps its set value; growth begins with the entry after it.
    EXPECT_EQ(table[79], 85000000.0f);
}

TEST(EndlessHealth, EntriesPast280FollowTheSameRule) {
    const std::vector<float> built = builtTable();
    const std::vector<float> table = builtTable(600);
    // Extending further must leave the entries already there untouched, since waves may have been
    // played with them.
    for (size_t k = 0; k < built.size(); ++k) {
        ASSERT_EQ(table[k], built[k]) << "extending changed entry " << k;
    }
    for (size_t k = 280; k < table.size(); ++k) {
        // The same exponent as in the first 200 entries: index 80 has power 1, so index 280 has
        // power 201.
        const float ordinary = std::pow(1.03f, static_cast<float>(k - 79)) * 8200000.0f;
        switch (k % 20) {
            case 4:
            case 9:
            case 14:
            case 17:
                EXPECT_EQ(table[k], table[k - 1] * 10.0f) << "entry " << k;
                break;
            case 18:
                EXPECT_EQ(table[k], table[k - 2] * 10.0f * 1.03f) << "entry " << k;
                break;
            case 19:
                EXPECT_EQ(table[k], table[k - 3] * 10.0f * 1.03f * 1.03f) << "entry " << k;
                break;
            default:
                EXPECT_EQ(table[k], ordinary) << "entry " << k;
                // Each ordinary wave is 3 % above the ordinary wave before it.
                size_t before = k - 1;
                // Skips back over bosses to the last ordinary wave. For entry 280 these are 279,
                // 278 and 277, so it is compared with 276, four steps back, and the ratio is 1.03
                // to the fourth.
                while (isBossPosition(before)) {
                    --before;
                }
                EXPECT_NEAR(table[k] / table[before],
                            std::pow(1.03, static_cast<double>(k - before)), 1e-5)
                    << "entry " << k;
        }
    }
}

// Endless play may extend the table one wave at a time, so an entry must depend on its index and
// not on where a call began. A boss that is the first entry of a call has to find its base among
// the entries of earlier calls.
TEST(EndlessHealth, ExtendingInStepsGivesTheSameTable) {
    std::vector<float> stepwise = builtTable();
    for (size_t count = 281; count <= 400; ++count) {
        extendEnemyHealth(stepwise, count);
    }
    EXPECT_EQ(stepwise, builtTable(400));
}

// About 2,460 steps of 3 % take 8,200,000 past the largest float, so a table of 4000 entries runs
// well beyond it. The values must stop at that limit: an enemy with infinite health could not be
// killed.
TEST(EndlessHealth, FarWavesStayFiniteAtTheLargestFloat) {
    const std::vector<float> table = builtTable(4000);
    for (size_t k = 0; k < table.size(); ++k) {
        ASSERT_TRUE(std::isfinite(table[k])) << "entry " << k;
    }
    EXPECT_EQ(table.back(), std::numeric_limits<float>::max());
}

TEST(EndlessTint, BlocksTakeTheColourTableInTurnAndItRepeats) {
    struct Case {
        int block;
        engine::Color color;
    };
    // Eight colours, chosen by the block number modulo 8: block 26 gives 26 % 8 = 2, block 1000
    // gives 0.
    const Case cases[] = {
        {0, engine::Color::fromBytes(145, 145, 145)},
        {1, engine::Color::fromBytes(255, 98, 98)},
        {2, engine::Color::fromBytes(111, 136, 255)},
        {3, engine::Color::fromBytes(102, 255, 102)},
        {4, engine::Color::fromBytes(255, 204, 0)},
        {5, engine::Color::fromBytes(255, 51, 255)},
        {6, engine::Color::fromBytes(204, 153, 102)},
        {7, engine::Color::fromBytes(38, 38, 38)},
        {8, engine::Color::fromBytes(145, 145, 145)},
        {15, engine::Color::fromBytes(38, 38, 38)},
        {23, engine::Color::fromBytes(38, 38, 38)},
        {24, engine::Color::fromBytes(145, 145, 145)},
        {26, engine::Color::fromBytes(111, 136, 255)},
        {1000, engine::Color::fromBytes(145, 145, 145)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endlessTint(c.block), c.color) << "block " << c.block;
    }
    EXPECT_EQ(kUntintedEnemy, engine::Color::fromBytes(145, 145, 145, 255));
}

TEST(EndlessTemplates, PositionsEighteenAndNineteenTakeTurnsByBlock) {
    struct Case {
        int wave;
        int templateIndex;
    };
    // Most positions use the template with their own number. Positions 18 and 19 go through the
    // pairs 18/19, 20/21 and 22/23, one pair per block. Wave 99 is entry 98, in block 4 at
    // position 18; 4 % 3 = 1 picks the second pair, so its template is 20.
    const Case cases[] = {{1, 0},    {5, 4},    {18, 17},  {19, 18},  {20, 19}, {21, 0},  {39, 20},
                          {40, 21},  {45, 4},   {59, 22},  {60, 23},  {79, 18}, {80, 19}, {99, 20},
                          {100, 21}, {118, 17}, {119, 22}, {120, 23}, {301, 0}, {319, 18}};
    for (const Case& c : cases) {
        EXPECT_EQ(endlessTemplateIndex(c.wave - 1), c.templateIndex) << "wave " << c.wave;
    }
}

}  // namespace
}  // namespace game
