// A broken board file is reported with its name and what is wrong.

#include "game/board/BoardLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/state/GameData.h"

namespace game {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Each case spoils one value in a copy of the shipped board, writes it out and expects load to
// throw a std::runtime_error whose text holds both the file path and the fault. An exception that
// is not derived from that type escapes the catch and fails the test.
TEST(BoardLayoutFile, FaultsAreNamedWithTheFile) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's board file.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tdgame-board-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(dataPath("board.json"));
    // Starting from the shipped data means that a case's edit is the only difference from it.
    const json shipped = json::parse(in);
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        // Matched as a substring, so a case may give just the start of the message.
        const char* message;
    };
    const Case cases[] = {
        {"zero node size", [](json& b) { b["nodeSize"] = 0; },
         "\"nodeSize\" must be a number above 0"},
        {"negative node size", [](json& b) { b["nodeSize"] = -1.6; },
         "\"nodeSize\" must be a number"},
        {"node size beyond the float range", [](json& b) { b["nodeSize"] = 1e39; },
         "\"nodeSize\" must be a number above 0, at most 100"},
        {"node size as text", [](json& b) { b["nodeSize"] = "big"; },
         "\"nodeSize\" must be a number"},
        {"node size missing", [](json& b) { b.erase("nodeSize"); },
         "\"nodeSize\" is missing; it must be a number above 0, at most 100"},
        {"node beyond the float range", [](json& b) { b["nodes"][3]["x"] = -1e39; },
         "node 3: \"x\" must be a number from -1000 to 1000"},
        {"node far off the board", [](json& b) { b["nodes"][3]["z"] = 2147483648.0; },
         "node 3: \"z\" must be a number from -1000 to 1000"},
        {"spawn far off the board", [](json& b) { b["spawn"]["x"] = 1000.5; },
         "spawn: \"x\" must be a number from -1000 to 1000"},
        {"fifteen nodes",
         [](json& b) {
             // Nodes 0 to 14 stay, one short of the minimum of 16. The shipped list must hold at
             // least 15 nodes for this iterator to be valid.
             json& nodes = b["nodes"];
             nodes.erase(nodes.begin() + 15, nodes.end());
         },
         "\"nodes\" must be a list of at least 16 points"},
        {"no checkpoints", [](json& b) { b["checkpoints"] = json::array(); },
         "\"checkpoints\" must be a list of at least one point"},
        {"a node without z", [](json& b) { b["nodes"][2].erase("z"); },
         "node 2: \"z\" is missing; it must be a number from -1000 to 1000"},
        {"camera pitch as text", [](json& b) { b["camera"]["fittedPitch"] = "up"; },
         "camera: \"fittedPitch\" must be a number"},
        {"camera pitch past straight down", [](json& b) { b["camera"]["fittedPitch"] = 2.1e9; },
         "camera: \"fittedPitch\" must be a number of degrees from 1 to 90"},
    };
    const auto file = dir / "board.json";
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from piling up.
        json board = shipped;
        c.breakIt(board);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before load opens it.
        std::ofstream(file) << board.dump(1);
        try {
            BoardLayout::load(file);
            // Reached only when load returns normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string())) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
