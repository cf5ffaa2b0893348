/*
 * Fills in and then unveils the two screens that end a battle. When either screen is enabled, its
 * onEnable starts the timed reveal and fills the texts in the same call; since the reveal begins
 * with a wait, the figures are in place before anything appears. Both take the difficulty from the
 * settings for the heading and the record keys, and compare the battle's figure with the stored
 * best. Nothing is written here.
 */
#include "game/battle/ResultScreens.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/state/BattleFlags.h"
#include "game/state/NumberFormat.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordKeys.h"
#include "game/state/RecordSaver.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& text, const std::string& shown) {
    if (text) {
        text->setText(shown);
    }
}

// Any stored difficulty other than Hard, Hell or Inf gets the Easy heading.
std::string difficultyHeading() {
    const std::string difficulty = storedDifficulty();
    const char* key = difficulty == "Hard"   ? "difficultyHard"
                      : difficulty == "Hell" ? "difficultyHell"
                      : difficulty == "Inf"  ? "difficultyInf"
                                             : "difficultyEasy";
    return Localization::Translation(key);
}

// This battle's figure against the best before it: the screens are shown before the battle's
// records are written, so a figure above the stored one is a new record.
std::string bestLine(double figure, double storedBest) {
    // The test is strict, so equalling the record is not a new one: 12 waves against a stored 12
    // shows the best-record line with 12.
    if (figure > storedBest) {
        return Localization::Translation("newRecord");
    }
    return Localization::Translation("bestRecord") + formatN0(storedBest);
}

}  // namespace

const char* gameOverVerdict(int wavesSurvived) {
    if (wavesSurvived <= 2) {
        return "Poor fellar you outta luck!";
    }
    if (wavesSurvived <= 4) {
        return "You can do better than this! Hopefully";
    }
    if (wavesSurvived <= 6) {
        return "Not bad but you are still far from lucky";
    }
    if (wavesSurvived <= 8) {
        return "Still a long way to go!";
    }
    // From 9 waves on there is no verdict, and the caller must test for null before using the
    // result.
    return nullptr;
}

void GameOverUI::describe(engine::FieldVisitor& v) {
    v.value("waveNumber", waveNumber);
    v.value("overallDescription", overallDescription);
    v.value("Wave", Wave);
    v.value("WaveText", WaveText);
    v.value("Overall", Overall);
    v.value("OverallDesc", OverallDesc);
    v.value("RetryButton", RetryButton);
    v.value("MenuButton", MenuButton);
    v.value("difficultyName", difficultyName);
    v.value("best", best);
    v.action("PlaySoundEffect", [this] { PlaySoundEffect(); });
}

void GameOverUI::PlaySoundEffect() {
    playSound("Ding");
}

void GameOverUI::onEnable() {
    startRoutine(reveal());
    // Stage counts the wave being fought, so the one that ended the battle is left out: losing at
    // Stage 5 shows 4, which picks the second verdict.
    const int survived = PlayerStats::Stage - 1;
    waveNumber->setText(std::to_string(survived));
    if (const char* verdict = gameOverVerdict(survived)) {
        overallDescription->setText(verdict);
    }
    setText(difficultyName, difficultyHeading());
    const RecordKeys keys = RecordKeys::forDifficulty(storedDifficulty());
    setText(best, bestLine(survived, RecordSaver::savedCount(keys.maxWave)));
}

// Only switches objects on, so they must start inactive for the sequence to be seen. Counted from
// the start, the retry button comes at 7 seconds and the menu button at 7.5.
engine::Routine GameOverUI::reveal() {
    co_await engine::WaitSeconds(1.0f);
    playSound("Ding");
    Wave->setActive(true);
    co_await engine::WaitSeconds(1.0f);
    WaveText->setActive(true);
    playSound("Ding");
    co_await engine::WaitSeconds(1.0f);
    Overall->setActive(true);
    playSound("Ding");
    playSound("Suspense");
    co_await engine::WaitSeconds(3.5f);
    OverallDesc->setActive(true);
    playSound("Ding");
    co_await engine::WaitSeconds(0.5f);
    RetryButton->setActive(true);
    co_await engine::WaitSeconds(0.5f);
    MenuButton->setActive(true);
    co_await engine::WaitSeconds(1.0f);
}

void GameWinUI::describe(engine::FieldVisitor& v) {
    v.value("overallDescription", overallDescription);
    v.value("Overall", Overall);
    v.value("OverallDesc", OverallDesc);
    v.value("DPS", DPS);
    v.value("DPSValue", DPSValue);
    v.value("MenuButton", MenuButton);
    v.value("difficultyName", difficultyName);
    v.value("best", best);
    v.action("PlaySoundEffect", [this] { PlaySoundEffect(); });
}

void GameWinUI::onEnable() {
    startRoutine(reveal());
    // DPSValue is held as an object because the reveal switches it on, so its text has to be
    // looked up; without one the figure is skipped.
    if (auto* value = DPSValue->getComponent<engine::Text>()) {
        value->setText(formatN0(BattleFlags::DPS));
    }
    setText(difficultyName, difficultyHeading());
    const RecordKeys keys = RecordKeys::forDifficulty(storedDifficulty());
    setText(best, bestLine(BattleFlags::DPS, storedDamageRecord(keys.maxDamageToBoss)));
}

engine::Routine GameWinUI::reveal() {
    co_await engine::WaitSeconds(1.0f);
    OverallDesc->setActive(true);
    // The long wait keeps the message alone on screen: the damage follows at 11 seconds, its value
    // at 12 and the menu button at 13.
    co_await engine::WaitSeconds(10.0f);
    DPS->setActive(true);
    co_await engine::WaitSeconds(1.0f);
    DPSValue->setActive(true);
    co_await engine::WaitSeconds(1.0f);
    MenuButton->setActive(true);
    co_await engine::WaitSeconds(1.0f);
}

}  // namespace game
