// The summon's tier choice on the 1000 scale and the summoning data file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/SummonDraw.h"
#include "game/board/SummonSettings.h"
#include "game/state/GameData.h"
#include "game/state/HeroTier.h"

namespace game {
namespace {

// The scale is read from the top. Common takes the highest 950 values, 51 to 1000, rare the next
// 40, 11 to 50, and super the next 8, 3 to 10. Legendary gets what is left, 1 and 2. The cases sit
// on both sides of each boundary.
TEST(TierDraw, PlayShareBoundaries) {
    const TierShares play{950, 40, 8};
    struct Case {
        int c;
        HeroTier expected;
    };
    const Case cases[] = {
        {1000, HeroTier::Common}, {51, HeroTier::Common},   {50, HeroTier::Rare},
        {11, HeroTier::Rare},     {10, HeroTier::Super},    {3, HeroTier::Super},
        {2, HeroTier::Legendary}, {1, HeroTier::Legendary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseTier(c.c, play), c.expected) << "c = " << c.c;
    }
}

// Goes through the whole scale once, so the counts have to equal the shares exactly: 950 + 40 + 8
// = 998, which leaves 2 for legendary.
TEST(TierDraw, EveryValueOfTheScaleCountsOnce) {
    const TierShares play{950, 40, 8};
    int counts[4] = {};
    for (int c = 1; c <= 1000; ++c) {
        // Using the tier as an index relies on the enum running from Common at 0 to Legendary at
        // 3.
        ++counts[static_cast<int>(chooseTier(c, play))];
    }
    EXPECT_EQ(counts[0], 950);
    EXPECT_EQ(counts[1], 40);
    EXPECT_EQ(counts[2], 8);
    EXPECT_EQ(counts[3], 2);
}

// Legendary is the remainder, so it vanishes when the shares add up to 1000 and takes everything
// when they are all 0.
TEST(TierDraw, FullSharesNeverGiveLegendaryAndNoSharesAlwaysDo) {
    const TierShares full[] = {
        {1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}, {600, 300, 100}, {950, 40, 10}};
    for (const TierShares& shares : full) {
        for (int c = 1; c <= 1000; ++c) {
            // An assertion stops at the first wrong value, where an expectation could print up to
            // a thousand messages for one set of shares.
            ASSERT_NE(chooseTier(c, shares), HeroTier::Legendary)
                << "c = " << c << " shares " << shares.common << "/" << shares.rare << "/"
                << shares.super;
        }
    }
    for (int c = 1; c <= 1000; ++c) {
        ASSERT_EQ(chooseTier(c, {0, 0, 0}), HeroTier::Legendary) << "c = " << c;
    }
}

// Checks each tier's table entry and then finds the same entry again by its text and by its
// letter.
TEST(HeroTiers, NamesTextsAndDelays) {
    struct Case {
        HeroTier tier;
        const char* classText;
        const char* word;
        const char* name3;
        float delay;
    };
    const Case cases[] = {
        {HeroTier::Common, "COMMON", "common", "unit3c", 2.5f},
        {HeroTier::Rare, "RARE", "rare", "unit3r", 3.0f},
        {HeroTier::Super, "SUPER", "super", "unit3s", 3.5f},
        {HeroTier::Legendary, "LEGENDARY", "legendary", "unit3l", 4.0f},
    };
    for (const Case& c : cases) {
        const TierInfo& info = tierInfo(c.tier);
        EXPECT_STREQ(info.classText, c.classText);
        EXPECT_STREQ(info.slotWord, c.word);
        // The name is made of the index and the tier's letter, so index 3 gives unit3c for common
        // and unit3l for legendary.
        EXPECT_EQ(heroName(3, c.tier), c.name3);
        EXPECT_FLOAT_EQ(info.placementDelay, c.delay);
        // Compares addresses: the lookup has to return the table entry itself, not an equal copy.
        EXPECT_EQ(tierByClassText(c.classText), &info);
        EXPECT_EQ(tierByLetter(info.letter), &info);
    }
    EXPECT_EQ(tierByClassText("common"), nullptr) << "the tier text is upper case";
    EXPECT_EQ(tierByLetter('x'), nullptr);
}

// Writes settings files for a test to load and removes them when the test is over.
class SummonSettingsFile : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart and the counter keeps the files of one test apart,
    // so each call gives a new path.
    std::filesystem::path write(const std::string& content) {
        const auto file =
            std::filesystem::temp_directory_path() / ("summon-test-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++count_) + ".json");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the path is returned.
        std::ofstream(file) << content;
        files_.push_back(file);
        return file;
    }
    // GoogleTest builds a new fixture for each test and destroys it even after a failed check, so
    // the files are removed in that case too.
    ~SummonSettingsFile() override {
        for (const auto& file : files_) {
            std::filesystem::remove(file);
        }
    }

private:
    int count_ = 0;
    std::vector<std::filesystem::path> files_;
};

// The three shares add up to 998, which leaves 2 in 1000 for legendary. Of the tint only the alpha
// is checked, so its colour can change without breaking this test.
TEST_F(SummonSettingsFile, ShippedDataPlaysWithTheAdvertisedShares) {
    const SummonSettings settings = SummonSettings::load(dataPath("summon.json"));
    EXPECT_EQ(settings.shares.common, 950);
    EXPECT_EQ(settings.shares.rare, 40);
    EXPECT_EQ(settings.shares.super, 8);
    EXPECT_GT(settings.touchColor.a, 0.0f);
}

// Each content has one fault, and the message must start with the file path and name that fault.
// The shares are also checked as a sum: 950, 40 and 20 are each in range but add up to 1010.
TEST_F(SummonSettingsFile, BrokenFilesNameTheFault) {
    // A valid colour shared by the cases about the shares, so that the colour cannot be what fails
    // there.
    const std::string color = R"("touchColor": {"r": 1, "g": 1, "b": 0, "a": 1})";
    struct Case {
        std::string content;
        std::string fault;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "the file must be an object"},
        {R"({"rareProbabililty": 40, "superProbability": 8, )" + color + "}",
         "\"commonProbabililty\" is missing; it must be a whole number from 0 to 1000"},
        {R"({"commonProbabililty": 9.5, "rareProbabililty": 40, "superProbability": 8, )" + color +
             "}",
         "\"commonProbabililty\" must be a whole number from 0 to 1000, not 9.5"},
        {R"({"commonProbabililty": 950, "rareProbabililty": -1, "superProbability": 8, )" + color +
             "}",
         "\"rareProbabililty\" must be a whole number from 0 to 1000, not -1"},
        {R"({"commonProbabililty": 950, "rareProbabililty": 40, "superProbability": 20, )" + color +
             "}",
         "add up to 1010"},
        {R"({"commonProbabililty": 950, "rareProbabililty": 40, "superProbability": 8})",
         "\"touchColor\" is missing; it must be an object with r, g, b and a"},
        {R"({"commonProbabililty": 950, "rareProbabililty": 40, "superProbability": 1001, )" +
             color + "}",
         "\"superProbability\" must be a whole number from 0 to 1000, not 1001"},
        {R"({"commonProbabililty": 950, "rareProbabililty": 40, "superProbability": 8, "touchColor": [1, 1, 1, 1]})",
         "\"touchColor\" must be an object with r, g, b and a"},
        {R"({"commonProbabililty": 950, "rareProbabililty": 40, "superProbability": 8, "touchColor": {"r": 1}})",
         "touchColor: \"g\" is missing; it must be a number"},
    };
    for (const Case& c : cases) {
        const auto file = write(c.content);
        try {
            SummonSettings::load(file);
            ADD_FAILURE() << "loaded: " << c.content;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the message begins with the path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
    try {
        SummonSettings::load("/no/such/summon.json");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const std::runtime_error& error) {
        // The whole text is compared here, so nothing may follow the reason.
        EXPECT_STREQ(error.what(), "/no/such/summon.json: cannot be read");
    }
}

}  // namespace
}  // namespace game
