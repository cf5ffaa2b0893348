// The back key closes the topmost open window as that window's own close button would, and
// pauses only when no window is open; on the title it closes the confirmation and steps back
// from the difficulty screen.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/state/BattleFlags.h"

namespace battle_test {
namespace {

class BackKey : public BattleSession {
protected:
    // An object that does not exist counts as not shown, so a false result means "closed" only
    // after the same name has been seen shown earlier in the test.
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // Leaves a running battle with a hero on `node`. The cover has to be gone before the tap, and
    // the tap has to come before the build call, which names no node itself.
    void battleWithAHeroOnNode(int node) {
        run("set skipAnimation int 1");
        startBattle("Easy");
        run("seconds 2.5");  // the black cover lifts
        run("tap " + std::to_string(node));
        run("call Node.BuildUnit");
        frames(6);
    }
};

TEST_F(BackKey, ClosesTheRetireDialogLikeItsNoButtonAndLeavesTheWaveRunning) {
    battleWithAHeroOnNode(2);
    tapOn("NodeActionButton");
    ASSERT_TRUE(shown("ReallySellUnitWindow"));
    // Taken just before the key so that the sound count in the next dump covers the back key alone
    // and not the taps that opened the dialog.
    dump();
    run("key back");
    const json state = dump();
    EXPECT_FALSE(shown("ReallySellUnitWindow"));
    EXPECT_EQ(state["GameManager"]["paused"], false);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FALSE(state["nodes"][2]["unit"].is_null()) << "back is no, not yes";
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 0) << "no pause screen";
}

TEST_F(BackKey, ClosesWindowsFromTheTopDownBeforePausing) {
    // The retire dialog, then the pause screen over it, then the main-menu confirmation over that.
    battleWithAHeroOnNode(2);
    tapOn("NodeActionButton");
    // The pause button lies under the open dialog; the pause comes as a lost window focus brings
    // it.
    run("call GameManager.Pause");
    tapOn("mainScreenButton");
    ASSERT_TRUE(shown("ReallyReturnToMainWindow"));

    run("key back");
    EXPECT_FALSE(shown("ReallyReturnToMainWindow"));
    EXPECT_TRUE(shown("PauseScreen"));
    run("key back");
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_EQ(dump()["timeScale"], 1.0) << "the pause screen closes as its resume button would";
    EXPECT_TRUE(shown("ReallySellUnitWindow"));
    run("key back");
    EXPECT_FALSE(shown("ReallySellUnitWindow"));
    EXPECT_EQ(dump()["GameManager"]["paused"], false);
    run("key back");
    EXPECT_EQ(dump()["GameManager"]["paused"], true) << "with no window open back pauses";
    EXPECT_EQ(scene().index(), 1);
}

TEST_F(BackKey, ClosesTheHelpWindowAndLeavesThePauseScreen) {
    startBattle("Easy");
    run("seconds 2.5");
    tapOn("PauseButton");
    tapOn("tutorialButtonButton");
    ASSERT_TRUE(shown("HelpWindow"));
    run("key back");
    EXPECT_FALSE(shown("HelpWindow"));
    EXPECT_TRUE(shown("PauseScreen"));
    // The help window was opened from the pause screen, so closing it goes back one level and must
    // not resume the battle.
    EXPECT_EQ(dump()["GameManager"]["paused"], true);
}

TEST_F(BackKey, ClosesTheUpgradeAndQuestWindowsAndReleasesTheBattle) {
    startBattle("Easy");
    run("seconds 12");  // the first wave is under way: the quest button is open
    struct Case {
        const char* openButton;
        const char* window;
    };
    // Both windows are opened in the same battle, so the second round also depends on the first
    // having released it.
    for (const Case c :
         {Case{"damageUpgradeButton", "UpgradeWindow"}, Case{"questButton", "QuestWindow"}}) {
        SCOPED_TRACE(c.window);
        tapOn(c.openButton);
        ASSERT_TRUE(shown(c.window));
        // Checked before the key as well, so that the false expected afterwards is known to be the
        // back key's doing.
        ASSERT_TRUE(game::BattleFlags::boxIsOpen);
        run("key back");
        const json state = dump();
        EXPECT_FALSE(shown(c.window));
        EXPECT_FALSE(game::BattleFlags::boxIsOpen);
        EXPECT_EQ(state["GameManager"]["paused"], false);
        EXPECT_EQ(state["timeScale"], 1.0);
        // One close sound is expected in each round, so the count covers only what was played
        // since the previous dump.
        EXPECT_EQ(soundCount(state, "Play", "ButtonClose"), 1);
    }
}

TEST_F(BackKey, ClosesTheSlidingInformationWindowAndThenPauses) {
    battleWithAHeroOnNode(2);
    tapOn("heroInfoButton");
    frames(60);  // it slides in
    // Tested through its `open` flag rather than `shown`, since this window slides off the screen
    // when it closes. Each slide gets 60 frames, one second of play.
    ASSERT_TRUE(component<game::InfoWindowSlide>().open);
    run("key back");
    frames(60);  // and out again
    EXPECT_FALSE(component<game::InfoWindowSlide>().open);
    // The first press only closes the window; a battle paused here would mean that one press had
    // done two things.
    EXPECT_EQ(dump()["GameManager"]["paused"], false);
    run("key back");
    EXPECT_EQ(dump()["GameManager"]["paused"], true) << "off the screen it counts as closed";
}

TEST_F(BackKey, OnTheTitleClosesTheConfirmationThenStepsBackFromTheDifficulties) {
    run("load 0");
    run("seconds 3.5");
    tapOn("TitleScreen");
    run("seconds 4.1");  // the screen change and its overlay
    ASSERT_TRUE(shown("PromoPanel"));
    run("key back");
    EXPECT_FALSE(shown("PromoPanel")) << "the welcome window goes first, as its close button";
    EXPECT_EQ(stored(dump(), "Promo"), intEntry(0));
    tapOn("EasyButton");
    ASSERT_TRUE(shown("ConfirmationWindow"));
    // Starts a fresh sound count, so the single ButtonClickLow expected below belongs to the back
    // key and not to the tap on the difficulty.
    dump();
    run("key back");
    json state = dump();
    EXPECT_FALSE(shown("ConfirmationWindow"));
    EXPECT_TRUE(shown("SelectDifficultyScreen"));
    EXPECT_EQ(soundCount(state, "Play", "ButtonClickLow"), 1) << "as its no button sounds";
    run("key back");
    EXPECT_FALSE(shown("SelectDifficultyScreen"));
    EXPECT_TRUE(shown("TitleScreen"));
    run("key back");
    EXPECT_TRUE(shown("TitleScreen")) << "the title screen stays";
    // Four seconds of frames give a screen or scene change set off by the last press time to show
    // itself.
    frames(240);
    EXPECT_EQ(scene().index(), 0);
    tapOn("TitleScreen");
    run("seconds 2.1");
    EXPECT_TRUE(shown("SelectDifficultyScreen")) << "and starts again as before";
}

}  // namespace
}  // namespace battle_test
