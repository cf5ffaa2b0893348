// The engine's random generator, the injectable clock and the journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "TestScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Journal.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Advances the caller's generator, so a second call carries on with the sequence instead of
// repeating it. The upper end is excluded.
std::vector<int> draws(Random& random, int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.range(min, max));
    }
    return values;
}

struct RangeCase {
    int min;
    int max;
};

class IntRange : public ::testing::TestWithParam<RangeCase> {};

// Half-open: the upper end is never drawn, every value below it is, and about evenly.
TEST_P(IntRange, DrawsEveryValueFromMinUpToButNotIncludingMax) {
    const RangeCase c = GetParam();
    const int span = c.max - c.min;
    Random random(12345);
    // One counter per possible value, with min in slot 0: for -5 to 5, a draw of -5 counts in slot
    // 0 and 4 in slot 9.
    std::vector<int> counts(static_cast<size_t>(span), 0);
    const int perValue = 2000;
    for (int i = 0; i < span * perValue; ++i) {
        const int value = random.range(c.min, c.max);
        // Both checks have to stop the test, because a value out of range would index outside the
        // counters.
        ASSERT_GE(value, c.min);
        ASSERT_LT(value, c.max);
        ++counts[static_cast<size_t>(value - c.min)];
    }
    for (int v = 0; v < span; ++v) {
        // With 2000 draws expected per value, counts must lie between 1600 and 2400. Chance alone
        // strays by about 45, so only a real bias gets outside.
        EXPECT_GT(counts[static_cast<size_t>(v)], perValue * 8 / 10) << "value " << c.min + v;
        EXPECT_LT(counts[static_cast<size_t>(v)], perValue * 12 / 10) << "value " << c.min + v;
    }
}

INSTANTIATE_TEST_SUITE_P(Core, IntRange,
                         ::testing::Values(RangeCase{0, 2}, RangeCase{0, 10}, RangeCase{-5, 5},
                                           RangeCase{1, 7}, RangeCase{100, 103}));

TEST(IntRange, OfOneValueGivesIt) {
    Random random(3);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.range(4, 5), 4);
    }
}

TEST(IntRange, EmptyGivesMin) {
    Random random(3);
    // With nothing to choose from, whether the ends are equal or reversed, the lower argument
    // comes back as it is.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(-2, -2), -2);
}

TEST(IntRange, HandlesTheWholeIntRange) {
    Random random(9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 4294967295, which overflows an int if the ends are subtracted as ints.
        const int value = random.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(value, INT32_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(FloatRange, StaysWithinItsEnds) {
    Random random(5);
    // Starting from the opposite ends lets the first draws replace both values.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float unit = random.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
        const float ranged = random.range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.0f);
    }
    // Among 100000 even draws, about 100 fall within 0.001 of each end, so missing an end means
    // the range isn't fully covered.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(Seed, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    EXPECT_EQ(draws(a, 100, 0, 1000), draws(b, 100, 0, 1000));
    // Also shows that both generators have moved on by the same amount after equal draws.
    EXPECT_EQ(a.value(), b.value());

    // Seeding again starts the sequence over.
    Random c(42);
    const std::vector<int> first = draws(c, 20, 0, 1000);
    c.setSeed(42);
    EXPECT_EQ(draws(c, 20, 0, 1000), first);
}

// The game seeds from the millisecond of the local time: every one of those 1000 seeds must
// start a different sequence.
TEST(Seed, EveryMillisecondSeedStartsItsOwnSequence) {
    std::set<std::vector<int>> sequences;
    for (int seed = 0; seed < 1000; ++seed) {
        Random random(seed);
        // Six draws from 1000 values allow 10^18 sequences, so two seeds hardly ever match by
        // accident. A smaller set means that seeds collide.
        sequences.insert(draws(random, 6, 0, 1000));
    }
    EXPECT_EQ(sequences.size(), 1000u);
}

TEST(Seed, NeighbouringSeedsDisagreeOnFirstDraws) {
    // Small ranges are where a weak seeding shows: neighbouring seeds giving the same first draws.
    int sameFirst = 0;
    for (int seed = 0; seed < 1000; ++seed) {
        Random a(seed);
        Random b(seed + 1);
        sameFirst += a.range(0, 4) == b.range(0, 4) ? 1 : 0;
    }
    // Independent draws from four values agree a quarter of the time, about 250 in 1000. Far more
    // means neighbouring seeds follow each other, and far fewer means they avoid each other, which
    // is just as predictable.
    EXPECT_GT(sameFirst, 150);
    EXPECT_LT(sameFirst, 350);
}

TEST(Seed, EngineRandomCanBeSeeded) {
    testing::TestScene test;
    test.engine.random().setSeed(77);
    const std::vector<int> first = draws(test.engine.random(), 10, 0, 100);
    // A separate generator with the same seed proves that the engine's one adds no draws of its
    // own after seeding.
    Random same(77);
    EXPECT_EQ(first, draws(same, 10, 0, 100));
}

TEST(Clock, FixedClockTellsItsMillisecond) {
    FixedClock clock(250);
    EXPECT_EQ(clock.millisecondOfLocalTime(), 250);
    clock.set(999);
    EXPECT_EQ(clock.millisecondOfLocalTime(), 999);
}

TEST(Clock, SystemClockTellsAMillisecondOfASecond) {
    const SystemClock clock;
    for (int i = 0; i < 1000; ++i) {
        const int ms = clock.millisecondOfLocalTime();
        ASSERT_GE(ms, 0);
        ASSERT_LE(ms, 999);
    }
}

TEST(Clock, EngineUsesTheClockItIsGiven) {
    testing::TestScene test;
    // The pointer form of the cast gives null for any other clock type, so this checks the default
    // before it is replaced.
    EXPECT_NE(dynamic_cast<const SystemClock*>(&test.engine.clock()), nullptr);
    test.engine.setClock(std::make_shared<FixedClock>(123));
    EXPECT_EQ(test.engine.clock().millisecondOfLocalTime(), 123);
}

TEST(Journal, DrainsAChannelOldestFirstAndLeavesTheOthers) {
    // The journal is shared by the whole process, so entries left by earlier tests have to go
    // first.
    Journal::clear();
    Journal::record("sounds", {"shot", "0.5"});
    log("first");
    Journal::record("sounds", {"hit"});
    log("second");

    const auto sounds = Journal::drain("sounds");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_THAT(sounds[0], ElementsAre("shot", "0.5"));
    EXPECT_THAT(sounds[1], ElementsAre("hit"));
    // Draining also empties the channel.
    EXPECT_THAT(Journal::drain("sounds"), IsEmpty());
    // Log lines recorded in between are still there, in order, after the other channel was
    // drained.
    EXPECT_THAT(testing::TestScene::takeLog(), ElementsAre("first", "second"));
    EXPECT_THAT(Journal::drain("nothing"), IsEmpty());
}

}  // namespace
}  // namespace engine
