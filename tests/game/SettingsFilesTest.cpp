// The small settings files (moments, leaderboards): a broken value stops the load with
// the file, the key and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/effects/MomentSettings.h"
#include "game/state/GameData.h"
#include "game/title/LeaderboardIds.h"

namespace game {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// One way to spoil a file: breakIt edits the parsed settings in place, and message is a part of
// the error text that must come back, not the whole of it.
struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

// Loads the shipped `name` broken by each case with `load`, and checks the message.
void expectFaults(const char* name, const std::function<void(const std::filesystem::path&)>& load,
                  std::initializer_list<Case> cases) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    // Within one call the same file is rewritten for each case.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tdgame-" + std::to_string(::getpid()) + "-" + name);
    std::ifstream in(dataPath(name));
    const json shipped = json::parse(in);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so a case holds its own fault and none from the case before.
        json data = shipped;
        c.breakIt(data);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before load opens it.
        std::ofstream(file) << data.dump();
        try {
            load(file);
            // Reached only when load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": ")) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
    std::filesystem::remove(file);
}

TEST(SettingsFiles, BrokenMomentsAreNamed) {
    // Some cases lean on the shipped values: signSeconds must be below 9 for the flight to be too
    // long, and erase(3) drops the last of four burst sizes to leave three.
    expectFaults("moments.json", [](const auto& f) { MomentSettings::load(f); },
                 {
                     {"negative seconds", [](json& d) { d["shakeSeconds"] = -1; },
                      "\"shakeSeconds\" must be a number from 0 to 3.4e38, not -1"},
                     {"alpha past opaque", [](json& d) { d["lifeFlashAlpha"] = 1.5; },
                      "\"lifeFlashAlpha\" must be a number from 0 to 1, not 1.5"},
                     {"flight longer than the sign", [](json& d) { d["signFlightSeconds"] = 9; },
                      "\"signFlightSeconds\" must not be longer than \"signSeconds\""},
                     {"three burst sizes", [](json& d) { d["summonBurstSizes"].erase(3); },
                      "\"summonBurstSizes\" must be a list of four numbers, one per tier"},
                     {"a burst size as text", [](json& d) { d["summonBurstSizes"][2] = "big"; },
                      "summonBurstSizes[2] must be a number from 0 to 3.4e38, not \"big\""},
                 });
}

TEST(SettingsFiles, BrokenLeaderboardIdentifiersAreNamed) {
    expectFaults("leaderboards.json", [](const auto& f) { LeaderboardIds::load(f); },
                 {
                     {"a board left out", [](json& d) { d.erase("hell"); }, "\"hell\" is missing"},
                     {"an empty identifier", [](json& d) { d["easy"] = ""; },
                      "\"easy\" must be a non-empty text"},
                     {"a list of identifiers",
                      [](json& d) {
                          // Replaces the whole document, so the fault is in its outermost shape
                          // and not in one key.
                          d = json::array({"a", "b"});
                      },
                      "the file must be an object"},
                 });
}

}  // namespace
}  // namespace game
