// The schedule's rules: boss waves by difficulty, the rewarded-video offer, per-wave diamonds.

#include "game/waves/WaveRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

// Checks the schedule's pure rules against tables of expected waves. The helper here asks
// isBossWave about each count of waves already started and collects the matching wave numbers, so
// a whole schedule is compared as one set. The other tests call their rules directly.
std::set<int> bossWaveNumbers(const std::string& difficulty, size_t listLength, int waves) {
    std::set<int> bosses;
    for (int started = 0; started < waves; ++started) {
        if (waverules::isBossWave(difficulty, started, listLength)) {
            // The rule counts from 0: with 4 waves started, the next is wave 5.
            bosses.insert(started + 1);
        }
    }
    return bosses;
}

TEST(WaveRules, BossWavesOfEachDifficulty) {
    struct Case {
        const char* difficulty;
        size_t listLength;
        int waves;
        std::set<int> bosses;
    };
    // A finite list's last wave counts as a boss wave wherever it falls: with 22 Hard templates it
    // is wave 22, and 19 becomes ordinary. The endless pattern repeats every 20 waves.
    const Case cases[] = {
        {"Easy", 19, 19, {5, 10, 15, 18, 19}},
        {"Hard", 19, 19, {5, 10, 15, 18, 19}},
        {"Hard", 22, 22, {5, 10, 15, 18, 22}},
        {"Hell", 25, 25, {5, 10, 15, 18, 19, 20, 21, 22, 23, 24, 25}},
        {"Inf", 24, 60, {5, 10, 15, 18, 19, 20, 25, 30, 35, 38, 39, 40, 45, 50, 55, 58, 59, 60}},
        {"Normal", 19, 19, {}},
        {"", 19, 19, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bossWaveNumbers(c.difficulty, c.listLength, c.waves), c.bosses)
            << c.difficulty << " with " << c.listLength << " templates";
    }
}

TEST(WaveRules, EndlessIgnoresTheLengthOfItsList) {
    // Wave 24 of the endless schedule is ordinary although the list has 24 templates.
    EXPECT_FALSE(waverules::isBossWave("Inf", 23, 24));
    // 99 waves started means wave 100, far past the 24 templates.
    EXPECT_TRUE(waverules::isBossWave("Inf", 99, 24));
}

TEST(WaveRules, OfferFollowsWavesNineFourteenAndSeventeenOfEveryBlock) {
    std::set<int> offers;
    for (int stage = 0; stage <= 60; ++stage) {
        if (waverules::offersRewardedVideo(stage)) {
            offers.insert(stage);
        }
    }
    EXPECT_EQ(offers, (std::set<int>{9, 14, 17, 29, 34, 37, 49, 54, 57}));
}

TEST(WaveRules, DiamondsPerWave) {
    EXPECT_EQ(waverules::diamondsPerWave("Easy"), 3);
    // The lower-case "easy" shows that the name must match exactly.
    for (const char* other : {"Hard", "Hell", "Inf", "easy", ""}) {
        EXPECT_EQ(waverules::diamondsPerWave(other), 2) << other;
    }
}

}  // namespace
}  // namespace game
