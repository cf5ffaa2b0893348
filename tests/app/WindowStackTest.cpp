// One window at a time takes the touches: what lies under an open dialog is inert until it
// closes, and a window opened over another comes on top of it. Driven by the player's taps.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"

namespace battle_test {
namespace {

class WindowStack : public BattleSession, public ::testing::WithParamInterface<const char*> {
protected:
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // A battle in the language of the test with a hero on node 2, selected, and the first wave
    // under way.
    void battleWithASelectedHero() {
        run(std::string("set Language string ") + GetParam());
        run("set skipAnimation int 1");
        startBattle("Easy");
        run("seconds 2.5");  // the black cover lifts
        run("tap 2");
        tapOn("NodeActionButton");  // summon
        frames(6);
        ASSERT_FALSE(dump()["nodes"][2]["unit"].is_null());
    }
};

TEST_P(WindowStack, TheUpgradeWindowKeepsThePanelUnderItFromOpeningTheRetireDialog) {
    battleWithASelectedHero();
    tapOn("damageUpgradeButton");
    ASSERT_TRUE(shown("UpgradeWindow"));

    tapOn("NodeActionButton");  // RETIRE HERO, outside the window
    tapOn("PauseButton");
    frames(2);
    EXPECT_FALSE(shown("ReallySellUnitWindow"));
    EXPECT_FALSE(dump()["GameManager"]["paused"]);

    tapOn("CloseUpgradeButton");
    frames(2);
    EXPECT_FALSE(shown("UpgradeWindow"));
    EXPECT_FALSE(shown("ReallySellUnitWindow")) << "nothing waited behind the window";
    EXPECT_FALSE(dump()["nodes"][2]["unit"].is_null());

    tapOn("NodeActionButton");  // with the window gone the panel answers again
    EXPECT_TRUE(shown("ReallySellUnitWindow"));
}

TEST_P(WindowStack, TheMainMenuQuestionLeavesThePauseScreenUnderItInert) {
    battleWithASelectedHero();
    tapOn("PauseButton");
    tapOn("mainScreenButton");
    ASSERT_TRUE(shown("ReallyReturnToMainWindow"));
    dump();

    for (const char* under : {"resumeButton", "SpeedToggle", "tutorialButtonButton"}) {
        SCOPED_TRACE(under);
        tapOn(under);
        frames(2);
        const json state = dump();
        EXPECT_TRUE(state["GameManager"]["paused"]);
        EXPECT_EQ(state["GameManager"]["speed"], 1.0);
        EXPECT_TRUE(shown("ReallyReturnToMainWindow"));
        EXPECT_TRUE(shown("PauseScreen"));
        EXPECT_FALSE(shown("HelpWindow"));
        EXPECT_FALSE(shown("UpgradeWindow"));
    }

    tapOn("returnMainMenuNoButton");
    EXPECT_FALSE(shown("ReallyReturnToMainWindow"));
    tapOn("resumeButton");  // the pause screen takes the touches again
    const json state = dump();
    EXPECT_FALSE(state["GameManager"]["paused"]);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(scene().index(), 1);
}

TEST_P(WindowStack, APauseThatComesOverTheRetireDialogIsOnTopOfIt) {
    battleWithASelectedHero();
    tapOn("NodeActionButton");
    ASSERT_TRUE(shown("ReallySellUnitWindow"));
    run("call GameManager.Pause");  // as the window losing the focus pauses

    tapOn("sellHeroYesButton");  // lies under the pause screen now
    frames(2);
    EXPECT_FALSE(dump()["nodes"][2]["unit"].is_null());
    EXPECT_TRUE(shown("ReallySellUnitWindow"));

    tapOn("resumeButton");
    tapOn("sellHeroYesButton");
    frames(2);
    EXPECT_TRUE(dump()["nodes"][2]["unit"].is_null()) << "back on top, the dialog answers";
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowStack, ::testing::Values("enEN", "krKR"));

}  // namespace
}  // namespace battle_test
