/*
 * Carries the battle's widgets from the code that creates them to the components that drive them.
 * buildBattleScene first creates the manager, audio and text components, passes them in as
 * BattleControls, then copies the returned pointers into those and other components. The pointers
 * own nothing, so they are good only while the scene keeps the objects.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/BoardWindows.h"

namespace game {

class AudioManager;
class GameManager;
class LocalizationMainScene;

/// The components the battle's buttons call.
struct BattleControls {
    engine::Ref<GameManager> gameManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<LocalizationMainScene> texts;
};

/// The interface of the battle scene: counters, buttons, windows and result screens.
struct BattleInterface {
    // Must have a parent object: buildBattleScene adds InGameUI, which takes the four counters, to
    // it.
    engine::Text* waves = nullptr;
    engine::Text* lives = nullptr;
    engine::Text* money = nullptr;
    engine::Text* diamond = nullptr;
    engine::Text* speedText = nullptr;
    engine::Text* speedText2 = nullptr;
    engine::Text* sfxVolumeText = nullptr;
    engine::Text* musicVolumeText = nullptr;
    engine::Text* alertText = nullptr;
    engine::Object* alertPanel = nullptr;
    engine::Object* pauseScreen = nullptr;
    engine::Object* mainMenuConfirmation = nullptr;
    engine::Object* helpWindow = nullptr;
    // Shared: both GameManager and UnsavedSettingsNotice receive this object.
    engine::Object* blackScreen = nullptr;
    engine::Button* questButton = nullptr;
    // Must not stay null, because buildBattleScene dereferences it for the upgrade screen.
    engine::Button* damageUpgradeButton = nullptr;

    struct GameOver {
        // Receives the GameOverUI component, which then takes the other fields here.
        engine::Object* screen = nullptr;
        engine::Text* waveNumber = nullptr;
        engine::Text* overallDescription = nullptr;
        engine::Object* wave = nullptr;
        engine::Object* waveText = nullptr;
        engine::Object* overall = nullptr;
        engine::Object* overallDesc = nullptr;
        engine::Object* retryButton = nullptr;
        engine::Object* menuButton = nullptr;
        engine::Text* difficultyName = nullptr;
        engine::Text* best = nullptr;
    } gameOver;
    struct GameWin {
        engine::Object* screen = nullptr;
        engine::Text* overallDescription = nullptr;
        engine::Object* overall = nullptr;
        engine::Object* overallDesc = nullptr;
        engine::Object* dps = nullptr;
        engine::Object* dpsValue = nullptr;
        engine::Object* menuButton = nullptr;
        engine::Text* difficultyName = nullptr;
        engine::Text* best = nullptr;
    } gameWin;

    /// The node action panel, the sell confirmation and the slot-machine window.
    BoardWindows board;

    /// Every label the text switcher sets, by its field name.
    std::map<std::string, engine::Text*> labels;

    // The result's labels must hold "heroInfo" and "cameraText", since buildBattleScene reads both
    // with at(), which throws on a missing key.
    static BattleInterface build(engine::Scene& scene, const BattleControls& controls);
};

}  // namespace game
