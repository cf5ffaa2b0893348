// Pause, the back key, the two speed toggles and the skip-animation toggle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattleSession.h"
#include "game/battle/GameManager.h"
#include "game/effects/SwitchLook.h"
#include "game/state/BattleFlags.h"

namespace battle_test {
namespace {

// Drives the battle through script lines and reads the result from dumps. The tests take a dump's
// sounds as those played since the previous dump, so a dump whose result is dropped clears earlier
// sounds before a count.
class PauseAndSpeed : public BattleSession {
protected:
    game::GameManager& manager() { return component<game::GameManager>(); }
    // The expected label comes from the Korean table: gameSpeed1 while the summon animation is
    // skipped, gameSpeed2 while it plays. The argument is the skip choice, not the speed.
    std::string gameSpeedText(bool skipping) {
        return translated("krKR", skipping ? "gameSpeed1" : "gameSpeed2");
    }
};

TEST_F(PauseAndSpeed, PauseStopsTimeAndResumeRestoresTheSpeed) {
    // Both speeds are tried because a resume that simply went back to 1 would pass with the first
    // alone.
    for (const char* speed : {"1", "2"}) {
        SCOPED_TRACE(speed);
        run(std::string("set Speed float ") + speed);
        startBattle("Easy");
        dump();
        run("call GameManager.Pause");
        json state = dump();
        EXPECT_EQ(state["timeScale"], 0.0);
        EXPECT_EQ(state["GameManager"]["paused"], true);
        EXPECT_EQ(state["active"]["GameManager.pauseScreen"], true);
        EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);
        // Pausing also has to block the upgrade button under the pause screen, and the resume
        // below has to free it again.
        EXPECT_FALSE(manager().damageUpgradeButton->interactable());
        EXPECT_EQ(state["texts"]["GameManager.speedText"], gameSpeedText(false));

        const double pausedAt = state["gameTime"];
        // Frames go on being drawn during a pause; sixty of them would add a second of game time
        // at normal speed.
        frames(60);
        EXPECT_EQ(dump()["gameTime"], pausedAt) << "no game time passes while paused";

        run("call GameManager.Pause");
        state = dump();
        // The resumed time scale is the stored speed, so "2" has to come back as 2.0 after the 0.0
        // of the pause.
        EXPECT_EQ(state["timeScale"], std::stod(speed));
        EXPECT_EQ(state["GameManager"]["paused"], false);
        EXPECT_EQ(state["active"]["GameManager.pauseScreen"], false);
        EXPECT_EQ(soundCount(state, "Play", "ButtonClose"), 1);
        EXPECT_TRUE(manager().damageUpgradeButton->interactable());
    }
}

TEST_F(PauseAndSpeed, PauseLabelShowsTheSkipChoice) {
    // Set before the battle starts, so the label has to come from the stored choice and not from a
    // press of the toggle.
    run("set skipAnimation int 1");
    startBattle("Easy");
    run("call GameManager.Pause");
    EXPECT_EQ(dump()["texts"]["GameManager.speedText"], gameSpeedText(true));
}

TEST_F(PauseAndSpeed, BackKeyTogglesPauseLikeTheButton) {
    startBattle("Easy");
    run("key back");
    json state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], true);
    EXPECT_EQ(state["timeScale"], 0.0);
    run("key back");
    state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], false);
    EXPECT_EQ(state["timeScale"], 1.0);
    // Had the key stayed down through these five frames, five more toggles would have left the
    // battle paused, because the count is odd.
    frames(5);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "the key counts once, in its own frame";
}

// Neither way of pausing may change anything while boxIsOpen is set, whether the battle was
// running or already paused. The second half matters as much as the first: a resume behind an open
// window would let the battle run on unseen.
TEST_F(PauseAndSpeed, PauseIsRefusedWhileAWindowHoldsTheBattle) {
    struct Case {
        const char* how;
        bool pausedFirst;
    };
    for (const Case c : {Case{"call GameManager.Pause", false}, Case{"key back", false},
                         Case{"call GameManager.Pause", true}, Case{"key back", true}}) {
        SCOPED_TRACE(std::string(c.how) + (c.pausedFirst ? " while paused" : ""));
        startBattle("Easy");
        if (c.pausedFirst) {
            run("call GameManager.Pause");
        }
        // Besides keeping the time scale to compare with, this dump takes up the sound of the
        // first pause, so the list checked below holds just what the refused press played.
        const json before = dump();
        // The flag is static and is set by hand instead of opening a window. It has to be cleared
        // at the end of each round, or the next battle's first pause would be refused as well.
        game::BattleFlags::boxIsOpen = true;
        run(c.how);
        const json after = dump();
        EXPECT_EQ(after["timeScale"], before["timeScale"]);
        EXPECT_EQ(after["GameManager"]["paused"], c.pausedFirst);
        EXPECT_EQ(after["active"]["GameManager.pauseScreen"], c.pausedFirst);
        EXPECT_TRUE(after["sounds"].empty()) << after["sounds"];
        game::BattleFlags::boxIsOpen = false;
    }
}

// Speed stores the new value and changes the label but leaves the time scale alone. In numbers:
// paused at 0, the toggle stores 2, the scale stays 0, and the resume sets it to 2. Speed2, tested
// next, also sets the scale.
TEST_F(PauseAndSpeed, SpeedWhilePausedTakesEffectOnlyOnResume) {
    startBattle("Easy");
    run("call GameManager.Pause");
    run("call GameManager.Speed");
    json state = dump();
    EXPECT_EQ(state["texts"]["GameManager.speedText2"], "2.0X");
    EXPECT_EQ(stored(state, "Speed"), floatEntry(2.0));
    EXPECT_EQ(state["GameManager"]["speed"], 2.0);
    EXPECT_EQ(state["timeScale"], 0.0);
    frames(10);
    EXPECT_EQ(dump()["timeScale"], 0.0);
    run("call GameManager.Pause");
    EXPECT_EQ(dump()["timeScale"], 2.0);

    // Outside the pause screen the toggle still leaves the running speed alone.
    run("call GameManager.Speed");
    state = dump();
    EXPECT_EQ(state["texts"]["GameManager.speedText2"], "1.0X");
    EXPECT_EQ(stored(state, "Speed"), floatEntry(1.0));
    // The stored speed is 1 by now while the battle still runs at 2; the two agree again only when
    // something applies the stored value.
    EXPECT_EQ(state["timeScale"], 2.0);
}

TEST_F(PauseAndSpeed, Speed2AppliesAtOnce) {
    startBattle("Easy");
    // A new battle runs at 1, so three presses give 2, 1 and 2 and show the toggle going both
    // ways.
    const double expected[] = {2.0, 1.0, 2.0};
    for (const double speed : expected) {
        run("call GameManager.Speed2");
        const json state = dump();
        EXPECT_EQ(state["timeScale"], speed);
        EXPECT_EQ(state["GameManager"]["speed"], speed);
        EXPECT_EQ(stored(state, "Speed"), floatEntry(speed));
        EXPECT_EQ(state["texts"]["GameManager.speedText2"], speed == 1.0 ? "1.0X" : "2.0X");
    }
}

TEST_F(PauseAndSpeed, AStoredSpeedOtherThanOneOrTwoIsReplacedByOne) {
    // Each of these once froze the battle at time scale 0 or ran it at the stored speed.
    for (const char* value :
         {"float 0", "float -5", "float 1.5", "float 1e30", "int 2", "string fast"}) {
        SCOPED_TRACE(value);
        run(std::string("set Speed ") + value);
        // Captures just the start of the battle, where the stored speed is read, so that the line
        // count below sees no other output.
        testing::internal::CaptureStderr();
        startBattle("Easy");
        const std::string warnings = testing::internal::GetCapturedStderr();
        json state = dump();
        EXPECT_EQ(state["timeScale"], 1.0);
        EXPECT_EQ(state["GameManager"]["speed"], 1.0);
        EXPECT_EQ(state["texts"]["GameManager.speedText2"], "1.0X");
        // The replacement is also written back, so the bad entry does not survive to the next
        // battle.
        EXPECT_EQ(stored(state, "Speed"), floatEntry(1.0));
        EXPECT_THAT(warnings, testing::HasSubstr("settings: \"Speed\" holds the "));
        // Each warning ends in a newline, so a count of one means that the value was reported once
        // and not by every reader of the setting.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        // The toggle has to work from the replaced value: 1 becomes 2, whatever the entry held
        // before.
        run("call GameManager.Speed2");
        state = dump();
        EXPECT_EQ(state["timeScale"], 2.0);
        EXPECT_EQ(stored(state, "Speed"), floatEntry(2.0));
    }
}

TEST_F(PauseAndSpeed, SkipSlotTogglesStoresAndRelabels) {
    startBattle("Easy");
    // The first press turns skipping on, so the choice starts as off. The third leaves it on,
    // which the second battle below relies on.
    const bool expected[] = {true, false, true};
    for (const bool skip : expected) {
        run("call GameManager.skipSlot");
        const json state = dump();
        EXPECT_EQ(state["GameManager"]["skipSlotMachine"], skip);
        // The choice is stored as an int, 1 or 0, and not as a boolean.
        EXPECT_EQ(stored(state, "skipAnimation"), intEntry(skip ? 1 : 0));
        EXPECT_EQ(state["texts"]["GameManager.speedText"], gameSpeedText(skip));
    }
    // The choice holds for the next battle.
    startBattle("Easy");
    EXPECT_EQ(dump()["GameManager"]["skipSlotMachine"], true);
}

TEST_F(PauseAndSpeed, WindowButtonsShowAndHideTheirWindows) {
    startBattle("Easy");
    run("call GameManager.OpenMainMenuConfirmation");
    EXPECT_EQ(dump()["active"]["GameManager.ReallyReturnToMainWindow"], true);
    run("call GameManager.MainMenuCancel");
    EXPECT_EQ(dump()["active"]["GameManager.ReallyReturnToMainWindow"], false);
    run("call GameManager.Tutorial");
    EXPECT_EQ(dump()["active"]["GameManager.tutorial"], true);
}

// The pause screen's switches as a player reads them: lit while on, plain while off, changing
// with each press.
TEST_F(PauseAndSpeed, EverySwitchOnThePauseScreenLooksLikeItsState) {
    // A missing switch is reported with ADD_FAILURE because a fatal assertion cannot be used in a
    // lambda that returns a value. The false it then returns would satisfy an EXPECT_FALSE, but
    // the test has failed by then.
    const auto looksOn = [this](const char* name) {
        const engine::Object* button = scene().find(name);
        if (button == nullptr || button->getComponent<game::SwitchLook>() == nullptr) {
            ADD_FAILURE() << name << " is not a shown switch";
            return false;
        }
        return button->getComponent<game::SwitchLook>()->showsOn();
    };
    // The language is fixed first because the two language buttons show which one is chosen.
    run("set Language string krKR");
    startBattle("Easy");
    run("seconds 2.5");  // the black cover lifts
    tapOn("PauseButton");
    frames(1);
    EXPECT_FALSE(looksOn("SpeedToggle")) << "1x";
    // This switch stands for the animation and not for skipping it, so it is lit while
    // skipAnimation is off and goes plain after the tap.
    EXPECT_TRUE(looksOn("SkipAnimationToggle")) << "the summon animation plays";
    EXPECT_TRUE(looksOn("KoreanButton"));
    EXPECT_FALSE(looksOn("EnglishButton"));

    tapOn("SpeedToggle");
    tapOn("SkipAnimationToggle");
    tapOn("EnglishButton");
    // The looks are read after one more frame, so that the switches can take up the new state.
    frames(1);
    EXPECT_TRUE(looksOn("SpeedToggle")) << "2x";
    EXPECT_FALSE(looksOn("SkipAnimationToggle")) << "the summon animation skipped";
    EXPECT_TRUE(looksOn("EnglishButton"));
    EXPECT_FALSE(looksOn("KoreanButton"));

    // The second round of taps goes back to the starting state, which shows that each switch can
    // also return.
    tapOn("SpeedToggle");
    tapOn("SkipAnimationToggle");
    tapOn("KoreanButton");
    frames(1);
    EXPECT_FALSE(looksOn("SpeedToggle"));
    EXPECT_TRUE(looksOn("SkipAnimationToggle"));
    EXPECT_TRUE(looksOn("KoreanButton"));
    EXPECT_FALSE(looksOn("EnglishButton"));
}

}  // namespace
}  // namespace battle_test
