// The board's part of the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "game/dump/BoardSections.h"

namespace game::testing {
namespace {

using BoardSectionsTest = BoardTest;
using json = nlohmann::ordered_json;

TEST_F(BoardSectionsTest, SelectedNodeSpecialHeroAndNodesByBoardOrder) {
    json dump = {{"BuildManager", {{"slotMachineOpen", false}, {"commonProbabililty", 950}}}};
    writeBoardSections(scene(), dump);
    EXPECT_EQ(dump["BuildManager"]["selectedNode"], nullptr);
    EXPECT_EQ(dump["BuildManager"]["SpecialUnit"], nullptr);
    EXPECT_EQ(dump["BuildManager"]["slotMachineOpen"], false);
    EXPECT_EQ(dump["BuildManager"]["commonProbabililty"], 950)
        << "the instance's other values stay";
    ASSERT_EQ(dump["nodes"].size(), 20u);
    EXPECT_EQ(dump["nodes"][0], json({{"unit", nullptr}}));

    putHero(13, "unit3c");
    board().SelectNode(tile(13));
    board().slotMachineOpen = true;
    board().SpecialUnit = scene().createTemplate("ChosenSwordHero");
    dump = json::object();
    writeBoardSections(scene(), dump);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump["BuildManager"].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"selectedNode", "slotMachineOpen", "SpecialUnit"}));
    EXPECT_EQ(dump["BuildManager"]["selectedNode"], 13);
    EXPECT_EQ(dump["BuildManager"]["slotMachineOpen"], true);
    EXPECT_EQ(dump["BuildManager"]["SpecialUnit"], "ChosenSwordHero");
    EXPECT_EQ(dump["nodes"][13], json({{"unit", "unit3c"}}));
    EXPECT_EQ(dump["nodes"][12], json({{"unit", nullptr}}));
}

TEST(BoardSectionsWithoutBoard, SceneWithoutABoardHasNoNodes) {
    engine::Engine engine;
    engine.registerScene(0, "empty", [](engine::Scene&) {});
    engine.loadSceneNow(0);
    json dump = json::object();
    writeBoardSections(engine.scene(), dump);
    EXPECT_EQ(dump["BuildManager"]["selectedNode"], nullptr);
    EXPECT_FALSE(dump.contains("nodes"));
    EXPECT_EQ(boardNodeScreenPosition(engine.scene(), 0), std::nullopt);
}

}  // namespace
}  // namespace game::testing
