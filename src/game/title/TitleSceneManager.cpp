/*
 * Runs the title scene from its opening fade to the start of the battle. Stored damage records
 * decide which difficulties are open, and button actions move the player between the title,
 * difficulty, username and confirmation screens. Timed changes run as routines that wait without
 * blocking the frame. The settings store links the steps: the chosen difficulty is written there
 * when the confirmation window opens, and the player's name is read back from there for the
 * greeting.
 */
#include "game/title/TitleSceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/state/CloseOnBack.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordSaver.h"
#include "game/state/SceneIndices.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationIntroScene.h"
#include "game/title/Username.h"
#include "platform/GameServices.h"

namespace game {

namespace {

constexpr float kFadeInSeconds = 3.0f;
constexpr float kScreenChangeSeconds = 2.0f;
constexpr float kLoadDelaySeconds = 2.1f;

}  // namespace

void TitleSceneManager::describeClassWide(engine::FieldVisitor& v) {
    v.value("statsWindowOpen", statsWindowOpen);
    v.value("infiniteStatsWindowOpen", infiniteStatsWindowOpen);
}

void TitleSceneManager::describe(engine::FieldVisitor& v) {
    v.value("titleScreen", titleScreen);
    v.value("selectDifficultyScreen", selectDifficultyScreen);
    v.value("setUsernameScreen", setUsernameScreen);
    v.value("statsWindow", statsWindow);
    v.value("infiniteStatsWindow", infiniteStatsWindow);
    v.value("fadeInScreen", fadeInScreen);
    v.value("fadeInOutScreen", fadeInOutScreen);
    v.value("hardText", hardText);
    v.value("hardLock", hardLock);
    v.value("hellText", hellText);
    v.value("hellLock", hellLock);
    v.value("bottomText", bottomText);
    v.value("_localizationIntroScene", _localizationIntroScene);
    v.value("textInDifficultyScreen", textInDifficultyScreen);
    v.value("statsRoundsPlayed", statsRoundsPlayed);
    v.value("statsMaxWave", statsMaxWave);
    v.value("statsMaxDmg", statsMaxDmg);
    v.value("statsOverall", statsOverall);
    v.value("infStatsRoundsPlayed", infStatsRoundsPlayed);
    v.value("infStatsMaxWave", infStatsMaxWave);
    v.value("blackFadeScreen", blackFadeScreen);
    v.value("easyStats", easyStats);
    v.value("hardStats", hardStats);
    v.value("hellStats", hellStats);
    v.value("hardButton", hardButton);
    v.value("hellButton", hellButton);
    v.value("infButton", infButton);
    v.value("infStatsButton", infStatsButton);
    v.value("un", un);
    v.value("confirmationWindowText", confirmationWindowText);
    v.value("confirmationWindow", confirmationWindow);
    v.value("nodes", nodes);
    v.value("children", children);
    v.value("promoPanel", promoPanel);
    v.value("promoLabel", promoLabel);
    v.value("infLock", infLock);
    v.value("loadingBar", loadingBar);
    // Binds the methods to names they can be called by. OpenConfirmStageButton is an operation,
    // not an action, because it takes an argument: the difficulty.
    v.action("touchedTitle", [this] { touchedTitle(); });
    v.operation("OpenConfirmStageButton",
                [this](const std::string& d) { OpenConfirmStageButton(d); });
    v.action("confirmButton", [this] { confirmButton(); });
    v.action("closeConfirmStageButton", [this] { closeConfirmStageButton(); });
    v.action("usernameDone", [this] { usernameDone(); });
    v.action("OpenUsernameScreen", [this] { OpenUsernameScreen(); });
    v.action("ClosePromoWindow", [this] { ClosePromoWindow(); });
    v.action("StatsButton", [this] { StatsButton(); });
    v.action("EasyStatsButton", [this] { EasyStatsButton(); });
    v.action("HardStatsButton", [this] { HardStatsButton(); });
    v.action("HellStatsButton", [this] { HellStatsButton(); });
    v.action("InfiniteStatsButton", [this] { InfiniteStatsButton(); });
    v.action("LeaderboardClick", [this] { LeaderboardClick(); });
}

void TitleSceneManager::onCreate() {
    // Records a battle could not save get another try whenever the title opens.
    RecordSaver::retry();
    engine::SettingsStore& store = settings();
    // Defaults are written only where a key is missing, so existing records and the chosen
    // language survive each opening of the title.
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
        // The same value as kKoreanLanguageKey, so a first start is in Korean.
        store.setString("Language", "krKR");
    }
}

void TitleSceneManager::onFirstFrame() {
    startRoutine(fadeIn());
    blackFadeScreen->setActive(false);
    statsWindowOpen = false;
    infiniteStatsWindowOpen = false;
    // Back to normal speed, whatever time scale was in force before this scene.
    engine::Engine::current().setTimeScale(1.0f);
    // A language the game does not have ("deDE", say) reads as Korean, as in the battle.
    Localization::SelectLanguage(shownLanguage());
    _localizationIntroScene->ChangeIntroTexts();
    // Each mode opens through damage recorded in the one before it: Easy opens Hard, Hard opens
    // Hell, and Hell opens the endless mode. Any record above zero is enough.
    unlock(hardButton, hardText, hardLock, "EasyMaxDamageToBoss");
    unlock(hellButton, hellText, hellLock, "HardMaxDamageToBoss");
    const bool endless = storedDamageRecord("HellMaxDamageToBoss") > 0.0f;
    infButton->setInteractable(endless);
    // This lock may be left unset, unlike the Hard and Hell locks, which unlock() uses without a
    // test.
    if (infLock) {
        infLock->setActive(!endless);
    }
    infStatsButton->setActive(endless);
    // The dark red marks an open endless mode; otherwise the text keeps the color it has in the
    // scene.
    if (endless) {
        bottomText->setColor(engine::Color(178.0f / 255.0f, 0.0f, 0.0f, 1.0f));
    }
    decorateBoard();
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->PlayBGM("BGM");
    }
    platform::GameServices::current().activate();
    // A returning player is greeted by name from the start.
    textInDifficultyScreen->setText(greeting(storedPlayerName()));
}

// Text, lock and button change together, so exactly one of text and lock is shown. The record is
// read when the scene starts; a later change shows the next time the title opens.
void TitleSceneManager::unlock(engine::Ref<engine::Button>& button,
                               engine::Ref<engine::Object>& text, engine::Ref<engine::Object>& lock,
                               const char* recordKey) {
    const bool open = storedDamageRecord(recordKey) > 0.0f;
    text->setActive(open);
    lock->setActive(!open);
    button->setInteractable(open);
}

void TitleSceneManager::decorateBoard() {
    // Emptied first, so another call rebuilds the list instead of adding the same renderers twice.
    children.clear();
    if (!nodes) {
        return;
    }
    // Walks the tree with its own stack instead of recursion. An inactive child is not pushed,
    // which leaves out everything below it too; the root is visited whether it is active or not.
    std::vector<engine::Object*> pending{nodes.get()};
    while (!pending.empty()) {
        engine::Object* object = pending.back();
        pending.pop_back();
        if (auto* renderer = object->getComponent<engine::MeshRenderer>()) {
            children.emplace_back(*renderer);
        }
        for (size_t i = 0; i < object->childCount(); ++i) {
            if (object->child(i).activeSelf()) {
                pending.push_back(&object->child(i));
            }
        }
    }
    // Every renderer found gets the node mesh, but the material changes only for the two tags.
    // Others keep their own.
    for (engine::Ref<engine::MeshRenderer>& renderer : children) {
        renderer->setMesh(castleNodeMesh);
        const std::string& tag = renderer->object().tag();
        if (tag == "Bright Node") {
            renderer->setSharedMaterial(brightNodeMat);
        } else if (tag == "Dark Node") {
            renderer->setSharedMaterial(darkNodeMat);
        }
    }
}

// Without an audio manager the call does nothing, so callers need no test of their own.
void TitleSceneManager::play(const char* name) {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play(name);
    }
}

engine::Routine TitleSceneManager::fadeIn() {
    co_await engine::WaitSeconds(kFadeInSeconds);
    fadeInScreen->setActive(false);
}

void TitleSceneManager::onFrame(float) {
    // Back closes the topmost window first, then steps back from the difficulty screen.
    if (!engine::Engine::current().input().backKeyDown() || closeTopmostWindow(scene())) {
        return;
    }
    // Ignored while either overlay is active. This keeps back from switching screens in the second
    // half of titleToDifficulty or while loadBattle is running.
    if (selectDifficultyScreen->activeSelf() && !blackFadeScreen->activeSelf() &&
        !fadeInOutScreen->activeSelf()) {
        play("ButtonClickLow");
        selectDifficultyScreen->setActive(false);
        titleScreen->setActive(true);
    }
}

std::string TitleSceneManager::greeting(const std::string& playerName) {
    return "Yo " + playerName +
           "! Choose a difficulty. There's no NORMAL mode because life is either EASY or "
           "EFFING HARD";
}

void TitleSceneManager::touchedTitle() {
    play("ButtonClick");
    startRoutine(titleToDifficulty());
}

// The overlay goes on at 0 s, the screens are swapped at 2 s, and the overlay goes off at 4 s.
engine::Routine TitleSceneManager::titleToDifficulty() {
    fadeInOutScreen->setActive(true);
    co_await engine::WaitSeconds(kScreenChangeSeconds);
    titleScreen->setActive(false);
    selectDifficultyScreen->setActive(true);
    PromoWindow();
    co_await engine::WaitSeconds(kScreenChangeSeconds);
    fadeInOutScreen->setActive(false);
}

void TitleSceneManager::PromoWindow() {
    // Only the presence of the key counts, not its value. ClosePromoWindow stores 0, and that is
    // enough to keep the window away from then on; until it is closed, it appears on each change
    // to the difficulty screen.
    if (settings().hasKey("Promo")) {
        return;
    }
    promoLabel->setText(Localization::Translation("promoText"));
    promoPanel->setActive(true);
}

void TitleSceneManager::ClosePromoWindow() {
    settings().setInt("Promo", 0);
    promoPanel->setActive(false);
}

void TitleSceneManager::OpenConfirmStageButton(const std::string& difficulty) {
    play("ButtonClick");
    // Stored on opening, before the player confirms. confirmButton passes no difficulty on, so
    // this setting is what carries the choice; closing the window leaves it stored until another
    // mode is picked.
    settings().setString("Difficulty", difficulty);
    // The comparison is case-sensitive. For any other value the key is null: the window still
    // opens, with the text it had before.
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
    // Besides covering the scene, the active black screen makes onFrame ignore the step back to
    // the title.
    blackFadeScreen->setActive(true);
    // The bar runs through the wait and then follows the load: half each.
    const double started = engine::Engine::current().time().gameTime;
    co_await engine::WaitUntil([this, started] {
        const auto waited = static_cast<float>(engine::Engine::current().time().gameTime - started);
        if (loadingBar) {
            // Fills the first half: after 1.05 of the 2.1 seconds the bar stands at 0.5 * 0.5 =
            // 0.25. The limit of 1 keeps a late frame from pushing it past one half.
            loadingBar->setFillAmount(0.5f * std::min(waited / kLoadDelaySeconds, 1.0f));
        }
        return waited >= kLoadDelaySeconds;
    });
    const engine::SceneLoad load = engine::Engine::current().loadSceneInBackground(kBattleScene);
    // Continues from 0.5, where the wait ended, so the bar does not jump back. A progress of 0.5
    // shows as 0.75.
    co_await engine::WaitUntil([this, load] {
        if (loadingBar) {
            loadingBar->setFillAmount(0.5f + 0.5f * load.progress());
        }
        return load.isDone();
    });
}

void TitleSceneManager::OpenUsernameScreen() {
    play("ButtonClick");
    // Starts from the stored name, so the player edits it rather than typing it again.
    un->_inputField->setText(storedPlayerName());
    selectDifficultyScreen->setActive(false);
    setUsernameScreen->setActive(true);
}

void TitleSceneManager::usernameDone() {
    play("ButtonClick");
    // Comes before the greeting, which reads the stored name again and so picks up what this call
    // stored.
    un->doneButtonPressed();
    textInDifficultyScreen->setText(greeting(storedPlayerName()));
    setUsernameScreen->setActive(false);
    selectDifficultyScreen->setActive(true);
}

}  // namespace game
