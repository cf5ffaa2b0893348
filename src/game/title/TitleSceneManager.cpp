#include "game/title/TitleSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/state/CloseOnBack.h"
#include "game/state/PlayerStats.h"
#include "game/state/SceneIndices.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationIntroScene.h"

namespace game {

void TitleSceneManager::describe(engine::FieldVisitor& v) {
    v.value("titleScreen", titleScreen);
    v.value("selectDifficultyScreen", selectDifficultyScreen);
    v.value("fadeInScreen", fadeInScreen);
    v.value("blackFadeScreen", blackFadeScreen);
    v.value("hardButton", hardButton);
    v.value("hellButton", hellButton);
    v.value("infButton", infButton);
    v.value("hardLock", hardLock);
    v.value("hellLock", hellLock);
    v.value("infLock", infLock);
    v.value("confirmationWindowText", confirmationWindowText);
    v.value("confirmationWindow", confirmationWindow);
    v.value("_localizationIntroScene", _localizationIntroScene);
    v.action("touchedTitle", [this] { touchedTitle(); });
    v.operation("OpenConfirmStageButton",
                [this](const std::string& d) { OpenConfirmStageButton(d); });
    v.action("closeConfirmStageButton", [this] { closeConfirmStageButton(); });
    v.action("confirmButton", [this] { confirmButton(); });
}

void TitleSceneManager::onCreate() {
    engine::SettingsStore& store = settings();
    if (!store.hasKey("RoundsPlayed")) {
        store.setInt("RoundsPlayed", 0);
        PlayerStats::rounds = 0;
    }
    if (!store.hasKey("MaxWave")) {
        store.setInt("MaxWave", 0);
    }
    if (!store.hasKey("MaxDamageToBoss")) {
        store.setInt("MaxDamageToBoss", 0);
    }
    if (!store.hasKey("Language")) {
        store.setString("Language", "krKR");
    }
}

void TitleSceneManager::onFirstFrame() {
    startRoutine(fadeIn());
    blackFadeScreen->setActive(false);
    engine::Engine::current().setTimeScale(1.0f);
    Localization::SelectLanguage(settings().getString("Language"));
    _localizationIntroScene->ChangeIntroTexts();
    unlock(hardButton, hardLock, "EasyMaxDamageToBoss");
    unlock(hellButton, hellLock, "HardMaxDamageToBoss");
    unlock(infButton, infLock, "HellMaxDamageToBoss");
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->PlayBGM("BGM");
    }
}

void TitleSceneManager::unlock(engine::Ref<engine::Button>& button,
                               engine::Ref<engine::Object>& lock, const char* recordKey) {
    const bool open = settings().getFloat(recordKey) > 0.0f;
    button->setInteractable(open);
    lock->setActive(!open);
}

void TitleSceneManager::play(const char* name) {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play(name);
    }
}

engine::Routine TitleSceneManager::fadeIn() {
    co_await engine::WaitSeconds(3.0f);
    fadeInScreen->setActive(false);
}

void TitleSceneManager::onFrame(float) {
    // Back closes the confirmation first, then steps back from the difficulty screen.
    if (!engine::Engine::current().input().backKeyDown() || closeTopmostWindow(scene())) {
        return;
    }
    if (selectDifficultyScreen->activeSelf() && !blackFadeScreen->activeSelf()) {
        play("ButtonClickLow");
        selectDifficultyScreen->setActive(false);
        titleScreen->setActive(true);
    }
}

void TitleSceneManager::touchedTitle() {
    play("ButtonClick");
    titleScreen->setActive(false);
    selectDifficultyScreen->setActive(true);
}

void TitleSceneManager::OpenConfirmStageButton(const std::string& difficulty) {
    play("ButtonClick");
    settings().setString("Difficulty", difficulty);
    const char* key = difficulty == "Easy"   ? "confirmEasyMode"
                      : difficulty == "Hard" ? "confirmHardMode"
                      : difficulty == "Hell" ? "confirmHellMode"
                      : difficulty == "Inf"  ? "confirmInfMode"
                                             : nullptr;
    if (key != nullptr) {
        confirmationWindowText->setText(Localization::Translation(key));
    }
    confirmationWindow->setActive(true);
}

void TitleSceneManager::closeConfirmStageButton() {
    play("ButtonClickLow");
    confirmationWindow->setActive(false);
}

void TitleSceneManager::confirmButton() {
    play("ButtonClick");
    confirmationWindow->setActive(false);
    startRoutine(loadBattle());
}

engine::Routine TitleSceneManager::loadBattle() {
    play("EarthRumbling");
    blackFadeScreen->setActive(true);
    co_await engine::WaitSeconds(2.1f);
    const engine::SceneLoad load = engine::Engine::current().loadSceneInBackground(kBattleScene);
    co_await engine::WaitUntil([load] { return load.isDone(); });
}

}  // namespace game
