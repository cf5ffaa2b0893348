// The developer panel: present only in developer mode, its node, test-hero and speed buttons.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "app/CommandLine.h"
#include "game/board/BuildManager.h"
#include "game/combat/HeroTiers.h"
#include "game/progression/tempScriptCanErase.h"
#include "game/state/DeveloperMode.h"
#include "game/state/PlayerStats.h"

namespace battle_test {
namespace {

class DeveloperPanel : public BattleSession {
protected:
    void begin() {
        // The key has to be stored before the battle starts, because that is when it is settled
        // whether the panel exists.
        run("set DeveloperMode int 1");
        startBattle("Easy");
        frames(150);
        dump();
    }
    // Templates carry the same component without being placed heroes, so they are left out.
    // Positions are compared within 1e-4 because float coordinates need not match exactly.
    int testHeroesAt(engine::Vec3 spot) {
        int count = 0;
        for (const auto& object : scene().objects()) {
            if (object->getComponent<game::UnitLegendary>() != nullptr && !object->isTemplate() &&
                glm::distance(object->position(), spot) < 1e-4f) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(DeveloperPanel, OnlyInDeveloperMode) {
    startBattle("Easy");
    EXPECT_TRUE(scene().findComponents<game::tempScriptCanErase>(true).empty());
    EXPECT_EQ(scene().find("DeveloperButton"), nullptr);
    // runLine returns the reason a line was refused and nothing on success, so a value here means
    // the panel's operation cannot be called.
    EXPECT_TRUE(driver.runLine("call tempScriptCanErase2.timeFast").has_value());

    // The flag is static and would leak into later tests in this process, so it is put back right
    // after the start. The panel is still there afterwards, which shows that the flag matters
    // while the battle is being set up.
    game::DeveloperMode::startedWithFlag = true;
    startBattle("Easy");
    game::DeveloperMode::startedWithFlag = false;
    EXPECT_FALSE(scene().findComponents<game::tempScriptCanErase>(true).empty());

    app::CommandLine line;
    const char* argv[] = {"tdgame", "--developer"};
    ASSERT_FALSE(app::CommandLine::parse(2, argv, line));
    EXPECT_TRUE(line.developer);
}

TEST_F(DeveloperPanel, NodeButtonsSelectAndDeselectButNotDuringTheSlotMachine) {
    begin();
    tapOn("DeveloperButton");
    // Button names count from 1 and board nodes from 0, so DeveloperNode3 selects node 2 and
    // node16 below selects node 15. Pressing the button of the selected node clears the selection.
    tapOn("DeveloperNode3");
    EXPECT_EQ(dump()["BuildManager"]["selectedNode"], 2);
    tapOn("DeveloperNode3");
    EXPECT_EQ(dump()["BuildManager"]["selectedNode"], nullptr);
    run("call tempScriptCanErase.node16");
    EXPECT_EQ(dump()["BuildManager"]["selectedNode"], 15);

    run("call Node.BuildUnit");  // the slot machine spins for a few seconds
    ASSERT_EQ(dump()["BuildManager"]["slotMachineOpen"], true);
    // Without the freeze this would move the selection to node 4.
    run("call tempScriptCanErase.node5");
    EXPECT_EQ(dump()["BuildManager"]["selectedNode"], 15) << "the selection is frozen";
}

TEST_F(DeveloperPanel, TestHeroesStandOnNoNodeAndMayOverlap) {
    begin();
    // Two calls for the same spot must leave two heroes there. Since no node records them, the
    // first does not block the second.
    run("call tempScriptCanErase2.node1");
    run("call tempScriptCanErase2.node1");
    run("call tempScriptCanErase2.node4");
    frames(1);
    EXPECT_EQ(testHeroesAt({5.0f, 0.54f, 5.0f}), 2);
    EXPECT_EQ(testHeroesAt({6.0f, 0.54f, 6.0f}), 1);
    const json state = dump();
    for (const json& node : state["nodes"]) {
        EXPECT_EQ(node["unit"], nullptr) << "no node holds a test hero";
    }
}

TEST_F(DeveloperPanel, FiveTimesSpeedHoldsUntilTheBattleSetsTheSpeedAgain) {
    begin();
    tapOn("DeveloperButton");
    tapOn("DeveloperFast");
    EXPECT_EQ(dump()["timeScale"], 5.0);
    frames(60);
    EXPECT_EQ(dump()["timeScale"], 5.0);
    run("call GameManager.Pause");
    // The first call pauses and the second resumes. Resuming sets the normal speed of 1 and does
    // not bring back the 5 from before the pause.
    run("call GameManager.Pause");
    EXPECT_EQ(dump()["timeScale"], 1.0);
}

}  // namespace
}  // namespace battle_test
