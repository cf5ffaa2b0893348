// The board's part of the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "game/dump/BoardSections.h"
#include "game/state/EngineSetup.h"

namespace game::testing {
namespace {

using BoardSectionsTest = BoardTest;
using json = nlohmann::ordered_json;

// The sections are written twice, first for an untouched board and then with a hero, a selection,
// an open slot machine and a special hero in place.
TEST_F(BoardSectionsTest, SelectedNodeSpecialHeroAndNodesByBoardOrder) {
    json section = json::object();
    json dump = json::object();
    writeBoardSelection(&scene(), section);
    writeNodeList(scene(), dump);
    // With nothing selected the key is still written and holds null.
    EXPECT_EQ(section["selectedNode"], nullptr);
    EXPECT_EQ(section["SpecialUnit"], nullptr);
    EXPECT_EQ(section["slotMachineOpen"], false);
    // An assertion, because the lines below index into this list.
    ASSERT_EQ(dump["nodes"].size(), 20u);
    EXPECT_EQ(dump["nodes"][0], json({{"unit", nullptr}}));

    putHero(13, "unit3c");
    board().SelectNode(tile(13));
    board().slotMachineOpen = true;
    board().SpecialUnit = scene().createTemplate("ChosenSwordHero");
    section = json::object();
    writeBoardSelection(&scene(), section);
    // This writes into the dump that already holds the first list, so the new list has to replace
    // the old one. If it were appended, index 13 would still show an empty node.
    writeNodeList(scene(), dump);
    std::vector<std::string> keys;
    for (const auto& [key, value] : section.items()) {
        keys.push_back(key);
    }
    // ordered_json keeps insertion order, so this fixes the order of the keys as well as their
    // names.
    EXPECT_EQ(keys, (std::vector<std::string>{"selectedNode", "slotMachineOpen", "SpecialUnit"}));
    EXPECT_EQ(section["selectedNode"], 13);
    EXPECT_EQ(section["slotMachineOpen"], true);
    EXPECT_EQ(section["SpecialUnit"], "ChosenSwordHero");
    EXPECT_EQ(dump["nodes"][13], json({{"unit", "unit3c"}}));
    // The neighbour stays empty, which would catch an index that is off by one.
    EXPECT_EQ(dump["nodes"][12], json({{"unit", nullptr}}));
}

// Builds its own engine, whose only scene has nothing added to it, to separate two cases: a scene
// without a board and no scene at all.
TEST(BoardSectionsWithoutBoard, SceneWithoutABoardHasNoNodes) {
    engine::Engine engine{game::engineDefinition()};
    engine.registerScene(0, "empty", [](engine::Scene&) {});
    engine.loadSceneNow(0);
    json section = json::object();
    json dump = json::object();
    writeBoardSelection(&engine.scene(), section);
    writeNodeList(engine.scene(), dump);
    EXPECT_EQ(section["selectedNode"], nullptr);
    // The key is left out altogether, not written as an empty list.
    EXPECT_FALSE(dump.contains("nodes"));
    EXPECT_EQ(boardNodeScreenPosition(engine.scene(), 0), std::nullopt);

    section = json::object();
    writeBoardSelection(nullptr, section);
    EXPECT_TRUE(section.empty()) << "before the first scene the section is empty";
}

}  // namespace
}  // namespace game::testing
