/*
 * Runs a battle from its first frame to its end. The first frame clears the shared battle flags,
 * picks the record keys and dresses the board for the stored difficulty; after that each frame
 * checks for defeat or victory until one of them sets BattleFlags::GameIsOver, which keeps the
 * ending from running twice. The endings write the records, and the button handlers registered in
 * describe change pause, speed and scene. The chosen speed and the engine's time scale are kept
 * apart, so a pause can set the scale to 0 and later return to the chosen speed.
 */
#include "game/battle/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/effects/AlertText.h"
#include "game/state/CloseOnBack.h"
#include "game/state/DamageTally.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordKeys.h"
#include "game/state/RecordSaver.h"
#include "game/state/SceneIndices.h"
#include "game/state/Settings.h"
#include "game/state/WeaponLevels.h"
#include "game/title/Localization.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

void setTimeScale(float scale) {
    engine::Engine::current().setTimeScale(scale);
}

// Registers one dressing's environment and path under names given by the caller, since the four
// dressings share a struct but each needs its own field names.
void describeDressing(engine::FieldVisitor& v, const char* environmentName, const char* pathName,
                      GameManager::Dressing& dressing) {
    v.value(environmentName, dressing.environment);
    v.value(pathName, dressing.path);
}

}  // namespace

void GameManager::describeClassWide(engine::FieldVisitor& v) {
    v.value("GameIsOver", BattleFlags::GameIsOver);
    v.value("boxIsOpen", BattleFlags::boxIsOpen);
    v.value("skipSlotMachine", BattleFlags::skipSlotMachine);
    v.value("DPS", BattleFlags::DPS);
    v.value("dpsDead", BattleFlags::dpsDead);
}

void GameManager::describe(engine::FieldVisitor& v) {
    v.value("pauseScreen", pauseScreen);
    v.value("ReallyReturnToMainWindow", ReallyReturnToMainWindow);
    v.value("tutorial", tutorial);
    v.value("questButton", questButton);
    v.value("damageUpgradeButton", damageUpgradeButton);
    v.value("gameOverUI", gameOverUI);
    v.value("gameWinUI", gameWinUI);
    v.value("paused", paused);
    v.value("speed", speed);
    v.value("speedText", speedText);
    v.value("speedText2", speedText2);
    v.value("blackScreen", blackScreen);
    v.value("easyGlowingGround", easyGlowingGround);
    v.value("hardGlowingGround", hardGlowingGround);
    v.value("hellGlowingGround", hellGlowingGround);
    v.value("burningGround", burningGround);
    v.value("children", children);
    v.value("nodeTiles", nodeTiles);
    v.value("RoundsPlayed", RoundsPlayed);
    v.value("MaxWave", MaxWave);
    v.value("MaxDamageToBoss", MaxDamageToBoss);
    v.value("audioManager", audioManager);
    describeDressing(v, "easyEnvironment", "easyPath", easy);
    describeDressing(v, "hardEnvironment", "hardPath", hard);
    describeDressing(v, "hellEnvironment", "hellPath", hell);
    describeDressing(v, "infEnvironment", "infPath", inf);
    v.action("Pause", [this] { Pause(); });
    v.action("Speed", [this] { Speed(); });
    v.action("Speed2", [this] { Speed2(); });
    v.action("skipSlot", [this] { skipSlot(); });
    v.action("Tutorial", [this] { Tutorial(); });
    v.action("OpenMainMenuConfirmation", [this] { OpenMainMenuConfirmation(); });
    v.action("MainMenuCancel", [this] { MainMenuCancel(); });
    v.action("Retry", [this] { Retry(); });
    v.action("MainMenu", [this] { MainMenu(); });
    v.action("WinMainMenu", [this] { WinMainMenu(); });
}

void GameManager::onCreate() {
    engine::Engine::current().time().targetFrameRate = 60;
}

void GameManager::onFirstFrame() {
    engine::SettingsStore& store = settings();
    // Levels and damage start afresh with each battle, so a retry does not carry over what the
    // last attempt built up.
    WeaponLevels::reset();
    DamageTally::reset();
    // Asking for the tutorial scene does not leave this method: the rest of the setup below still
    // runs.
    if (!store.hasKey("TutorialDone")) {
        engine::Engine::current().loadScene(kTutorialScene);
    }
    BattleFlags::dpsDead = false;
    // The key is looked up before it is written, so the value is 1 the first time this runs and 0
    // from then on.
    store.setInt("firstTime", store.hasKey("firstTime") ? 0 : 1);

    const std::string difficulty = storedDifficulty();
    const RecordKeys keys = RecordKeys::forDifficulty(difficulty);
    RoundsPlayed = keys.roundsPlayed;
    MaxWave = keys.maxWave;
    MaxDamageToBoss = keys.maxDamageToBoss;

    if (store.hasKey("Speed")) {
        speed = storedSpeed();
        setTimeScale(speed);
        speedText2->setText(speed == 1.0f ? "1.0X" : "2.0X");
    } else {
        speed = 1.0f;
        store.setFloat("Speed", 1.0f);
        speedText->setText(Localization::Translation("gameSpeed1"));
        speedText2->setText("1.0X");
    }

    audioManager = AudioManager::instance;
    // The fade runs as a routine, so the setup below does not wait for its 2.1 seconds.
    startRoutine(fadeIn());
    paused = false;
    BattleFlags::boxIsOpen = false;
    // An ending leaves this flag set. Without clearing it here, onFrame would skip playFrame for
    // the whole of the next battle.
    BattleFlags::GameIsOver = false;

    dressBoard(difficulty);

    if (store.hasKey("skipAnimation")) {
        BattleFlags::skipSlotMachine = storedInt("skipAnimation", 0, 0, 1) == 1;
    } else {
        store.setInt("skipAnimation", 0);
        BattleFlags::skipSlotMachine = false;
    }
}

void GameManager::showNotices() {
    // There is room for one waiting text only: if both notices come up in the same frame, the
    // read-only one replaces this one.
    if (RecordSaver::takeFailureNotice()) {
        notice_ = Localization::Translation("recordsNotSaved");
    }
    // The flag keeps this from queuing the same notice again on every frame while the store stays
    // read-only.
    if (!toldRecordsNotSaved && settings().isReadOnly()) {
        toldRecordsNotSaved = true;
        notice_ = Localization::Translation("saveFileReadOnly");
    }
    // Shown once the black cover has lifted, and not over another alert (which would drop it).
    if (notice_.empty() || (blackScreen && blackScreen->activeSelf()) || AlertText::AlertTextBool) {
        return;
    }
    // The text is cleared only once an alert has taken it; with no AlertText in the scene it stays
    // and is tried again next frame.
    if (AlertText* alert = scene().findComponent<AlertText>()) {
        alert->DisplayAlert(notice_);
        notice_.clear();
    }
}

engine::Routine GameManager::fadeIn() {
    co_await engine::WaitSeconds(2.1f);
    blackScreen->setActive(false);
}

// Gives the board the look of `difficulty`: swaps the mesh and material of every tile under
// nodeTiles, then creates the path and the environment. Only "Hell" also turns on the burning
// ground.
void GameManager::dressBoard(const std::string& difficulty) {
    Dressing* dressing = nullptr;
    if (difficulty == "Easy") {
        dressing = &easy;
    } else if (difficulty == "Hard") {
        dressing = &hard;
    } else if (difficulty == "Hell") {
        dressing = &hell;
        burningGround->setActive(true);
    } else if (difficulty == "Inf") {
        dressing = &inf;
    }
    // A difficulty outside the four names leaves the board and the list of tiles as they were.
    if (dressing == nullptr) {
        return;
    }
    // The list is rebuilt from the tiles found now, so entries it already held are not kept beside
    // the new ones.
    children.clear();
    for (engine::MeshRenderer* tile : nodeTiles->getComponentsInChildren<engine::MeshRenderer>()) {
        children.emplace_back(tile);
        tile->setMesh(dressing->nodeMesh);
        // The tag decides the material, which keeps the bright and dark pattern of the board. A
        // tile with neither tag gets the new mesh but keeps its own material.
        const std::string& tag = tile->object().tag();
        if (tag == "Bright Node") {
            tile->setSharedMaterial(dressing->brightNode);
        } else if (tag == "Dark Node") {
            tile->setSharedMaterial(dressing->darkNode);
        }
    }
    scene().instantiate(*dressing->path, engine::Vec3(0.0f, 0.04f, 0.0f),
                        engine::identityRotation());
    scene().instantiate(*dressing->environment, engine::Vec3(0.0f), engine::identityRotation());
}

// Notices are still shown after the battle is over, because the endings are what write the records
// and a failed write has to be reported then.
void GameManager::onFrame(float) {
    if (!BattleFlags::GameIsOver) {
        playFrame();
    }
    showNotices();
}

void GameManager::playFrame() {
    // Defeat is tested first, so a frame in which the lives run out and the last round's boss flag
    // is also set counts as a loss.
    if (PlayerStats::Lives <= 0) {
        EndGame();
    } else if (WaveSpawner::lastRound && BattleFlags::dpsDead) {
        WinLevel();
    }
    // Back closes the topmost window first; only with none open does it pause.
    if (engine::Engine::current().input().backKeyDown() && !closeTopmostWindow(scene())) {
        Pause();
    }
}

void GameManager::EndGame() {
    // The battle may have been running at double speed; the end screen goes back to normal time.
    // The player's choice stays in `speed` and in the settings for the next battle.
    setTimeScale(1.0f);
    stopSound(storedDifficulty() + "BGM", audioManager);
    playSound("GameOver", audioManager);
    BattleFlags::GameIsOver = true;
    gameOverUI->setActive(true);
    PlayerStats::rounds = addSaturating(PlayerStats::rounds, 1);
    RecordSaver::saveInt(RoundsPlayed, PlayerStats::rounds);
    // The stage being played when the lives ran out does not count, hence the minus one: losing on
    // Stage 8 with a record of 6 writes 7, while with a record of 7 nothing is written.
    if (PlayerStats::Stage - 1 > RecordSaver::savedCount(MaxWave)) {
        RecordSaver::saveInt(MaxWave, PlayerStats::Stage - 1);
    }
}

void GameManager::WinLevel() {
    setTimeScale(1.0f);
    stopSound(storedDifficulty() + "BGM", audioManager);
    playMusic("GameWin", audioManager);
    BattleFlags::GameIsOver = true;
    gameWinUI->setActive(true);
    PlayerStats::rounds = addSaturating(PlayerStats::rounds, 1);
    RecordSaver::saveInt(RoundsPlayed, PlayerStats::rounds);
    RecordSaver::saveInt(MaxWave, PlayerStats::Stage - 1);
    const std::string bossKey = storedDifficulty() + "MaxDamageToBoss";
    // The damage record moves only upwards: an equal or smaller value leaves the stored one alone.
    if (storedDamageRecord(bossKey) < BattleFlags::DPS) {
        RecordSaver::saveFloat(bossKey, BattleFlags::DPS);
    }
}

// Switches between paused and running. While boxIsOpen is set it does nothing in either direction,
// so neither the time scale nor the pause screen changes under an open box.
void GameManager::Pause() {
    if (BattleFlags::boxIsOpen) {
        return;
    }
    if (paused) {
        playSound("ButtonClose", audioManager);
        pauseScreen->setActive(false);
        // Resumes at the chosen speed instead of 1, so a choice made through Speed() during the
        // pause takes effect here.
        setTimeScale(speed);
        damageUpgradeButton->setInteractable(true);
        paused = false;
    } else {
        playSound("ButtonOpen", audioManager);
        pauseScreen->setActive(true);
        setTimeScale(0.0f);
        paused = true;
        damageUpgradeButton->setInteractable(false);
        speedText->setText(
            Localization::Translation(BattleFlags::skipSlotMachine ? "gameSpeed1" : "gameSpeed2"));
    }
}

void GameManager::showSpeed() {
    speedText2->setText(speed == 1.0f ? "1.0X" : "2.0X");
}

// Switches between 1 and 2 and stores the choice, leaving the time scale alone so that a paused
// game stays still. Any speed other than 1 goes back to 1.
void GameManager::Speed() {
    speed = speed != 1.0f ? 1.0f : 2.0f;
    settings().setFloat("Speed", speed);
    showSpeed();
}

// The same switch, but applied to the running game at once.
void GameManager::Speed2() {
    Speed();
    setTimeScale(speed);
}

// Flips the choice and stores it as 1 or 0, the form onFirstFrame reads back at the start of the
// next battle.
void GameManager::skipSlot() {
    const bool skip = !BattleFlags::skipSlotMachine;
    speedText->setText(Localization::Translation(skip ? "gameSpeed1" : "gameSpeed2"));
    BattleFlags::skipSlotMachine = skip;
    settings().setInt("skipAnimation", skip ? 1 : 0);
}

void GameManager::Tutorial() {
    tutorial->setActive(true);
}

void GameManager::OpenMainMenuConfirmation() {
    ReallyReturnToMainWindow->setActive(true);
}

void GameManager::MainMenuCancel() {
    ReallyReturnToMainWindow->setActive(false);
}

// Loading the battle scene again is the whole restart: onFirstFrame then resets the levels, the
// tally and the flags.
void GameManager::Retry() {
    engine::Engine::current().loadScene(kBattleScene);
}

// Writes no record: the rounds count goes up only in EndGame and WinLevel, so a battle left
// halfway is not counted.
void GameManager::MainMenu() {
    engine::Engine::current().loadScene(kTitleScene);
}

void GameManager::WinMainMenu() {
    engine::Engine::current().loadScene(kTitleScene);
}

}  // namespace game
