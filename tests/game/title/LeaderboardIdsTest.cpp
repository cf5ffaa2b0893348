// The leaderboard identifiers file: a broken one names the file, the key and what is wrong.
#include "game/title/LeaderboardIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/state/GameData.h"

namespace game {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

TEST(LeaderboardIdsFile, ABrokenFileNamesTheKeyAndTheFault) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tdgame-leaderboards-" + std::to_string(::getpid()) + ".json");
    std::ifstream in(dataPath("leaderboards.json"));
    // Each case breaks its own copy of the shipped data in one way, so the fault reported can only
    // be the one planted.
    const json shipped = json::parse(in);
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*breakIt)(json&);
        const char* message;
    };
    const Case cases[] = {
        {"a board left out", [](json& d) { d.erase("hell"); }, "\"hell\" is missing"},
        {"an empty identifier", [](json& d) { d["easy"] = ""; },
         "\"easy\" must be a non-empty text"},
        {"a number for an identifier", [](json& d) { d["endlessSeason1"] = 1; },
         "\"endlessSeason1\" must be a non-empty text, not 1"},
        {"a list of identifiers",
         [](json& d) {
             d = json::array({"a", "b"});
         },
         "the file must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json data = shipped;
        c.breakIt(data);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the load; opening it again replaces the previous case's text.
        std::ofstream(file) << data.dump();
        try {
            LeaderboardIds::load(file);
            // Reached when the load accepts broken data. It does not stop the test, so later cases
            // and the cleanup still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
