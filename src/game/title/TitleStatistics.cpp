// The statistics windows and the leaderboard button of the title scene.
#include "game/audio/AudioManager.h"
#include "game/state/NumberFormat.h"
#include "game/state/Settings.h"
#include "game/title/LeaderboardIds.h"
#include "game/title/Localization.h"
#include "game/title/TitleSceneManager.h"
#include "platform/GameServices.h"

namespace game {

// Two waves share a row up to wave 9 by integer division: 0 and 1 give row 0, 7 gives 7 / 2 = 3,
// and 8 and 9 give row 4. From wave 10 on the last row applies, so the index stays within the six
// entries.
const std::string& TitleSceneManager::evaluateResult(
    int wave, const std::array<std::string, 6>& evaluations) {
    if (wave <= 9) {
        // A negative record cannot be written by a battle; it reads as the first row.
        return evaluations[static_cast<size_t>(wave < 0 ? 0 : wave / 2)];
    }
    return evaluations[5];
}

// Any stored language other than "enEN" gets the Korean rows. The result refers to a member array,
// so it must not outlive this object.
const std::array<std::string, 6>& TitleSceneManager::evaluationsOfLanguage() const {
    return storedLanguage() == "enEN" ? evaluationsEN : evaluationsKR;
}

// The record keys are the difficulty name joined to a fixed suffix: "Hard" reads
// "HardRoundsPlayed", "HardMaxWave" and "HardMaxDamageToBoss". With withEvaluation false the
// evaluation line keeps its old text, and the caller has to set it.
void TitleSceneManager::fillStats(const std::string& difficulty, bool withEvaluation) {
    statsRoundsPlayed->setText(Localization::Translation("roundsPlayed") +
                               formatN0(storedCount(difficulty + "RoundsPlayed")));
    statsMaxWave->setText(Localization::Translation("maxWave") +
                          formatN0(storedCount(difficulty + "MaxWave")));
    statsMaxDmg->setText(Localization::Translation("maxDamage") +
                         formatN0(storedDamageRecord(difficulty + "MaxDamageToBoss")));
    if (withEvaluation) {
        statsOverall->setText(
            evaluateResult(storedCount(difficulty + "MaxWave"), evaluationsOfLanguage()));
    }
}

void TitleSceneManager::chooseTab(const std::string& difficulty) {
    // Every tab stays live; the shown one looks selected (lit), not switched off.
    play("ButtonClick");
    shownStats = difficulty;
    fillStats(difficulty, true);
}

void TitleSceneManager::EasyStatsButton() {
    chooseTab("Easy");
}

void TitleSceneManager::HardStatsButton() {
    chooseTab("Hard");
}

void TitleSceneManager::HellStatsButton() {
    chooseTab("Hell");
}

// Toggles the window and resets the choice to Easy either way. The two statistics windows exclude
// each other: an open endless window is closed first through its own handler. That nested call
// finds statsWindowOpen false, so it does not call back here.
void TitleSceneManager::StatsButton() {
    shownStats = "Easy";
    if (infiniteStatsWindowOpen) {
        InfiniteStatsButton();
    }
    if (statsWindowOpen) {
        play("ButtonClose");
        statsWindow->setActive(false);
        statsWindowOpen = false;
    } else {
        play("ButtonOpen");
        fillStats("Easy", false);
        statsWindow->setActive(true);
        statsWindowOpen = true;
    }
    // Runs after closing as well as opening; fillStats was told to leave this line out.
    statsOverall->setText(evaluateResult(storedCount("EasyMaxWave"), evaluationsOfLanguage()));
}

// Mirror of StatsButton: closes the other window first, then toggles its own. The endless records
// have no damage or evaluation line, so the texts are filled here and not by fillStats.
void TitleSceneManager::InfiniteStatsButton() {
    if (statsWindowOpen) {
        StatsButton();
    }
    if (infiniteStatsWindowOpen) {
        infiniteStatsWindow->setActive(false);
        infiniteStatsWindowOpen = false;
        play("ButtonClose");
        return;
    }
    infiniteStatsWindow->setActive(true);
    infiniteStatsWindowOpen = true;
    play("ButtonOpen");
    infStatsRoundsPlayed->setText(Localization::Translation("roundsPlayed") +
                                  formatN0(storedCount("InfRoundsPlayed")));
    infStatsMaxWave->setText(Localization::Translation("maxWave") +
                             formatN0(storedCount("InfMaxWave")));
}

// The outcome is dropped by the empty callback, so LeaderboardClick goes on to report scores and
// open the board whatever the answer is.
void TitleSceneManager::Login() {
    platform::GameServices::current().authenticate(storedPlayerName(), [](bool) {});
}

void TitleSceneManager::LeaderboardClick() {
    Login();
    platform::GameServices& services = platform::GameServices::current();
    const LeaderboardIds& boards = LeaderboardIds::standard();
    // The results are not looked at: the next press sends every score again. A board never
    // played (no record yet) gets no report, so it stays empty instead of listing a 0.
    const auto report = [&services](std::int64_t score, const std::string& board) {
        if (score > 0) {
            services.reportScore(score, board, [](bool) {});
        }
    };
    report(toScore(storedDamageRecord("EasyMaxDamageToBoss")), boards.easy);
    report(toScore(storedDamageRecord("HardMaxDamageToBoss")), boards.hard);
    report(toScore(storedDamageRecord("HellMaxDamageToBoss")), boards.hell);
    // The endless board ranks by highest wave, while the three above rank by boss damage passed
    // through toScore.
    report(storedCount("InfMaxWave"), boards.endlessSeason2);
    services.showLeaderboardUI();
}

}  // namespace game
