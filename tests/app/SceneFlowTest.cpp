// Every way between the scenes by the buttons a player presses: from the title into a battle
// (through the tutorial on a fresh store), back to the title from the pause screen, and the
// result screens' retry and menu buttons. Each way ends in a scene that then plays on.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "TutorialWalk.h"
#include "game/battle/GameManager.h"
#include "game/state/BattleFlags.h"
#include "game/tutorial/TutorialManager.h"

namespace battle_test {
namespace {

constexpr int kTitle = 0;
constexpr int kBattle = 1;
constexpr int kTutorial = 2;

class SceneFlow : public TutorialFollower {
protected:
    int sceneIndex() { return dump()["scene"]; }

    /// Runs frames until scene `index` is up, at most `seconds` of them; fails the test if not.
    void waitForScene(int index, double seconds) {
        const int limit = static_cast<int>(seconds * kFramesPerSecond);
        const int took = framesUntil([&] { return scene().index() == index; }, limit);
        ASSERT_NE(took, -1) << "scene " << index << " did not come within " << seconds << " s";
    }

    /// Runs frames until the named object is active, at most `seconds` of them.
    void waitForActive(const std::string& name, double seconds) {
        const int limit = static_cast<int>(seconds * kFramesPerSecond);
        const int took = framesUntil(
            [&] {
                const engine::Object* object = scene().find(name);
                return object != nullptr && object->activeInHierarchy();
            },
            limit);
        ASSERT_NE(took, -1) << name << " did not show within " << seconds << " s";
    }

    /// Runs frames until the named object is gone, at most `seconds` of them.
    void waitForGone(const std::string& name, double seconds) {
        const int limit = static_cast<int>(seconds * kFramesPerSecond);
        const int took = framesUntil(
            [&] {
                const engine::Object* object = scene().find(name);
                return object == nullptr || !object->activeInHierarchy();
            },
            limit);
        ASSERT_NE(took, -1) << name << " did not go within " << seconds << " s";
    }

    /// From the title screen as it opens: touch to start, close the welcome window when it is
    /// there, pick `difficulty`, confirm.
    void chooseOnTheTitle(const std::string& difficulty) {
        waitForActive("TitleScreen", 1);
        run("seconds 3.5");  // the title fades in and takes no touch before
        tapOn("TitleScreen");
        waitForActive(difficulty + "Button", 3);
        waitForGone("FadeInOutScreen", 3);
        if (scene().find("PromoPanel")->activeInHierarchy()) {
            tapOn("PromoCloseButton");
        }
        tapOn(difficulty + "Button");
        waitForActive("ConfirmYes", 2);
        tapOn("ConfirmYes");
    }

    /// A battle plays: its black cover lifts and the first countdown runs.
    void expectTheBattlePlays(const std::string& difficulty) {
        run("seconds 4");
        const json state = dump();
        EXPECT_EQ(state["scene"], kBattle);
        EXPECT_EQ(state["PlayerStats"]["difficulty"], difficulty);
        EXPECT_EQ(state["GameManager"]["GameIsOver"], false);
        EXPECT_EQ(state["active"]["GameManager.blackScreen"], false);
        EXPECT_LT(state["WaveSpawner"]["countdown"].get<double>(), 8.0) << "the countdown runs";
    }

    /// The title plays: its start sequence runs again and its start button works.
    void expectTheTitlePlays() {
        chooseOnTheTitleScreenOnly();
        EXPECT_EQ(dump()["active"]["TitleSceneManager.selectDifficultyScreen"], true);
    }
    void chooseOnTheTitleScreenOnly() {
        waitForActive("TitleScreen", 1);
        run("seconds 3.5");
        tapOn("TitleScreen");
        waitForGone("FadeInOutScreen", 5);
    }

    /// Battle in `difficulty` from the title, with the tutorial already done.
    void enterBattleFromTheTitle(const std::string& difficulty) {
        run("set TutorialDone int 1");
        run("load 0");
        chooseOnTheTitle(difficulty);
        waitForScene(kBattle, 6);
        run("seconds 2.5");  // the black cover lifts after 2.1 s
    }

    /// Lets the waves through until the lives run out and the game-over screen offers its buttons.
    void loseTheBattle() {
        run("call GameManager.Speed2");
        const int took =
            framesUntil([] { return game::BattleFlags::GameIsOver; }, 40 * 60 * kFramesPerSecond);
        ASSERT_NE(took, -1) << "the battle was not lost";
        waitForActive("gameoverMenuButton", 15);
    }
};

TEST_F(SceneFlow, AFreshStoreGoesFromTheTitleThroughTheTutorialIntoTheBattle) {
    run("load 0");
    chooseOnTheTitle("Easy");
    waitForScene(kTutorial, 6);
    EXPECT_EQ(stored(dump(), "Difficulty"), stringEntry("Easy"));
    // The player follows the tutorial to its end, and the battle comes.
    const std::vector<int> texts = followTheTutorial();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), 34);
    waitForScene(kBattle, 1);
    EXPECT_EQ(stored(dump(), "TutorialDone"), intEntry(1));
    expectTheBattlePlays("Easy");
}

class TutorialSkip : public SceneFlow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialSkip, TheBackKeyAsksToSkipTheTutorialAndSkippingStartsTheBattle) {
    {
        run(std::string("set Language string ") + GetParam());
        run("load 0");
        chooseOnTheTitle("Easy");
        waitForScene(kTutorial, 6);
        frames(30);
        const int step = component<game::TutorialManager>().step;

        run("key back");
        waitForActive("SkipTutorialWindow", 1);
        EXPECT_EQ(dump()["timeScale"], 0.0) << "the tutorial waits for the answer";
        tapOn("NextButton");  // what lies under the question is inert
        run("key back");      // and back answers no, as its own button would
        waitForGone("SkipTutorialWindow", 1);
        EXPECT_EQ(component<game::TutorialManager>().step, step) << "it goes on where it stood";
        EXPECT_EQ(dump()["timeScale"], 1.0);

        run("key back");
        waitForActive("SkipTutorialWindow", 1);
        tapOn("skipTutorialNo");
        waitForGone("SkipTutorialWindow", 1);
        EXPECT_EQ(scene().index(), kTutorial);

        run("key back");
        waitForActive("SkipTutorialWindow", 1);
        tapOn("skipTutorialYes");
        waitForScene(kBattle, 1);
        EXPECT_EQ(stored(dump(), "TutorialDone"), intEntry(1));
        expectTheBattlePlays("Easy");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TutorialSkip, ::testing::Values("krKR", "enEN"));

TEST_F(SceneFlow, WithTheTutorialDoneTheTitleLeadsStraightIntoTheChosenBattle) {
    run("set TutorialDone int 1");
    run("load 0");
    chooseOnTheTitle("Easy");
    // The battle loads behind the black overlay, and nothing else comes first.
    const int took = framesUntil([&] { return scene().index() != kTitle; }, 6 * 60);
    ASSERT_NE(took, -1);
    EXPECT_EQ(scene().index(), kBattle);
    expectTheBattlePlays("Easy");
}

TEST_F(SceneFlow, ThePauseScreensMainMenuButtonLeadsBackToTheTitle) {
    enterBattleFromTheTitle("Easy");
    tapOn("PauseButton");
    tapOn("mainScreenButton");
    waitForActive("returnMainMenuYesButton", 1);
    tapOn("returnMainMenuYesButton");
    waitForScene(kTitle, 2);
    expectTheTitlePlays();
    // And from there into a battle again.
    tapOn("EasyButton");
    waitForActive("ConfirmYes", 2);
    tapOn("ConfirmYes");
    waitForScene(kBattle, 6);
    expectTheBattlePlays("Easy");
}

TEST_F(SceneFlow, GameOverRetryStartsTheBattleAfreshAndMenuLeadsToTheTitle) {
    enterBattleFromTheTitle("Easy");
    loseTheBattle();
    tapOn("gameoverRetryButton");
    frames(2);
    json state = dump();
    EXPECT_EQ(state["scene"], kBattle);
    EXPECT_EQ(state["PlayerStats"]["Stage"], 0);
    EXPECT_EQ(state["PlayerStats"]["Lives"], 10);
    EXPECT_EQ(state["GameManager"]["GameIsOver"], false);
    expectTheBattlePlays("Easy");

    loseTheBattle();
    tapOn("gameoverMenuButton");
    waitForScene(kTitle, 2);
    expectTheTitlePlays();
    EXPECT_EQ(stored(dump(), "EasyRoundsPlayed"), intEntry(2));
}

}  // namespace
}  // namespace battle_test
