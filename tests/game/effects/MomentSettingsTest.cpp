// The moments' tuning file: the shipped one reads, and a broken one names the file and its fault.
#include "game/effects/MomentSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/GameData.h"

namespace game {
namespace {

// Feeds settings files to MomentSettings::load and checks what it accepts and how it complains.
// The broken cases are mostly the shipped file with one key changed, so that a single fault is in
// play. Their text goes through write() into a temporary file whose path load() receives, and the
// fixture deletes those files at the end.
class MomentSettingsFile : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter separates
    // the files of one test. The unnamed stream closes at the end of its statement, so the content
    // is on disk before the path is returned.
    std::filesystem::path write(const std::string& content) {
        const auto file =
            std::filesystem::temp_directory_path() / ("moments-test-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++count_) + ".json");
        std::ofstream(file) << content;
        files_.push_back(file);
        return file;
    }
    ~MomentSettingsFile() override {
        for (const auto& file : files_) {
            std::filesystem::remove(file);
        }
    }
    // The shipped file with `key` set to `value` (or taken out when `value` is null).
    std::string shippedWith(const std::string& key, const nlohmann::json& value) {
        std::ifstream in(dataPath("moments.json"));
        nlohmann::json data = nlohmann::json::parse(in);
        // Null stands for removal, so this helper cannot produce a key whose value is a JSON null.
        if (value.is_null()) {
            data.erase(key);
        } else {
            data[key] = value;
        }
        return data.dump();
    }

private:
    int count_ = 0;
    std::vector<std::filesystem::path> files_;
};

TEST_F(MomentSettingsFile, TheShippedFileReadsWithEveryTierBurstingBiggerThanTheOneBelow) {
    const MomentSettings settings = MomentSettings::load(dataPath("moments.json"));
    // Starts at 1 because each tier is compared with the one before it.
    for (size_t tier = 1; tier < settings.summonBurstSizes.size(); ++tier) {
        EXPECT_GT(settings.summonBurstSizes[tier], settings.summonBurstSizes[tier - 1]);
    }
    EXPECT_LE(settings.signFlightSeconds, settings.signSeconds);
    EXPECT_GT(settings.legendaryFlashAlpha, settings.superFlashAlpha);
}

TEST_F(MomentSettingsFile, BrokenFilesNameTheFault) {
    // The fault is only a fragment of the expected message; the path in front of it differs from
    // run to run.
    struct Case {
        std::string content;
        std::string fault;
    };
    // A sign flight of 9 is a valid number by itself and fails only against the shipped
    // signSeconds, which must therefore stay below 9. List positions in the messages count from 0,
    // so the -3 is reported at [2].
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "the file must be an object"},
        {shippedWith("shakeSeconds", nullptr), "\"shakeSeconds\" is missing; it must be a number"},
        {shippedWith("signSeconds", "long"), "\"signSeconds\" must be a number"},
        {shippedWith("burstSeconds", -1),
         "\"burstSeconds\" must be a number from 0 to 3.4e38, not -1"},
        {shippedWith("legendaryFlashAlpha", 1.5),
         "\"legendaryFlashAlpha\" must be a number from 0 to 1, not 1.5"},
        {shippedWith("signFlightSeconds", 9), "\"signFlightSeconds\" must not be longer"},
        {shippedWith("summonBurstSizes", nlohmann::json::array({1, 2, 3})),
         "\"summonBurstSizes\" must be a list of four numbers"},
        {shippedWith("summonBurstSizes", nlohmann::json::array({1, 2, -3, 4})),
         "summonBurstSizes[2] must be a number from 0 to 3.4e38, not -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto file = write(c.content);
        try {
            MomentSettings::load(file);
            // Reached only when load() did not throw. The failure is recorded and the loop goes on
            // to the other cases.
            ADD_FAILURE() << "loaded: " << c.content;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the file's path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace game
