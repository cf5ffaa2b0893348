// Buttons that would do nothing read as switched off, and switch on again as soon as they act:
// merge on an empty tile, summon without a diamond, the exchange without diamonds, the help
// pages' arrows at their ends and the tutorial's Next while its text types. By the player's taps.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/ui/Button.h"
#include "game/effects/TextTyping.h"
#include "game/state/PlayerStats.h"

namespace battle_test {
namespace {

class SwitchedOffButtons : public BattleSession, public ::testing::WithParamInterface<const char*> {
protected:
    bool on(const std::string& name) {
        const engine::Object* object = scene().find(name);
        EXPECT_NE(object, nullptr) << name << " is not on the screen";
        return object != nullptr && object->getComponent<engine::Button>()->isInteractable();
    }
    void battle() {
        run(std::string("set Language string ") + GetParam());
        run("set skipAnimation int 1");
        startBattle("Easy");
        run("seconds 2.5");  // the black cover lifts
    }
};

TEST_P(SwitchedOffButtons, MergeAndSummonOnATileFollowWhatTheyWouldDo) {
    battle();
    tapNode(2);
    EXPECT_FALSE(on("classUpgradeButton")) << "nothing on the tile to merge";
    EXPECT_TRUE(on("NodeActionButton"));
    json before = dump();
    tapOn("classUpgradeButton");
    json after = dump();
    EXPECT_TRUE(after["alerts"].empty()) << "a merge on an empty tile neither acts nor tells";

    // Summon until the diamonds are gone: the empty tile's summon switches off with the last.
    for (int node : {2, 3, 4}) {
        if (node != 2) {
            tapNode(node);
        }
        tapOn("NodeActionButton");
        frames(6);
    }
    ASSERT_EQ(dump()["PlayerStats"]["Diamond"], 0);
    tapNode(5);
    EXPECT_FALSE(on("NodeActionButton")) << "no diamond for a summon";
    EXPECT_FALSE(on("classUpgradeButton"));
    tapNode(4);  // a tile with a hero: retire and merge act
    EXPECT_TRUE(on("NodeActionButton"));
    EXPECT_TRUE(on("classUpgradeButton"));
}

TEST_P(SwitchedOffButtons, TheExchangeSwitchesOffWithTheLastDiamondAndOnWithTheNext) {
    battle();
    tapOn("damageUpgradeButton");
    int diamonds = dump()["PlayerStats"]["Diamond"];
    ASSERT_GT(diamonds, 0);
    while (diamonds > 0) {
        EXPECT_TRUE(on("diamondToGoldButton"));
        tapOn("diamondToGoldButton");
        diamonds = dump()["PlayerStats"]["Diamond"];
    }
    EXPECT_FALSE(on("diamondToGoldButton")) << "no diamond left to exchange";
    const int gold = dump()["PlayerStats"]["Money"];
    tapOn("diamondToGoldButton");
    EXPECT_EQ(dump()["PlayerStats"]["Money"], gold);
    // A level the gold does not reach reads as off too; one it reaches as on.
    EXPECT_TRUE(on("swordLevelButton"));
    tapOn("CloseUpgradeButton");
    game::PlayerStats::Lives = 1000;  // the first wave walks past a board with no hero
    // The first wave's end pays diamonds: opened again, the exchange is on.
    ASSERT_NE(framesUntil([] { return game::PlayerStats::Diamond > 0; }, 120 * 60), -1);
    tapOn("damageUpgradeButton");
    EXPECT_TRUE(on("diamondToGoldButton"));
}

TEST_P(SwitchedOffButtons, TheHelpPagesArrowsAreOffAtTheirEnds) {
    battle();
    tapOn("PauseButton");
    tapOn("tutorialButtonButton");
    EXPECT_FALSE(on("HelpPreviousButton")) << "page 1 has none before it";
    EXPECT_TRUE(on("HelpNextButton"));
    int pages = 1;
    while (on("HelpNextButton") && pages < 20) {
        tapOn("HelpNextButton");
        ++pages;
        EXPECT_TRUE(on("HelpPreviousButton"));
    }
    EXPECT_EQ(pages, 6) << "Next is off on the last page only";
    tapOn("HelpPreviousButton");
    EXPECT_TRUE(on("HelpNextButton"));
}

TEST_P(SwitchedOffButtons, TheTutorialsNextIsOffWhileItsTextTypes) {
    run(std::string("set Language string ") + GetParam());
    run("load 2");
    frames(1);
    ASSERT_FALSE(game::TextTypingEffectTutorial::done);
    EXPECT_FALSE(on("NextButton"));
    ASSERT_NE(framesUntil([] { return game::TextTypingEffectTutorial::done; }, 20 * 60), -1);
    frames(1);
    EXPECT_TRUE(on("NextButton"));
    tapOn("NextButton");
    frames(1);
    EXPECT_FALSE(on("NextButton")) << "the next text types";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SwitchedOffButtons, ::testing::Values("enEN", "krKR"));

}  // namespace
}  // namespace battle_test
