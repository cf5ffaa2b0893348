#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/BattleFlags.h"

namespace game {

class AudioManager;

/// The battle controller: the battle flags (kept in BattleFlags), the start of a battle and its
/// board dressing, pause and game speed, the end of the battle with its record writes, scene
/// changes.
class GameManager final : public engine::ComponentOf<GameManager> {
public:
    static constexpr const char* kClassName = "GameManager";

    engine::Ref<engine::Object> pauseScreen;
    engine::Ref<engine::Object> ReallyReturnToMainWindow;
    engine::Ref<engine::Object> tutorial;
    engine::Ref<engine::Button> questButton;
    engine::Ref<engine::Button> damageUpgradeButton;
    engine::Ref<engine::Object> gameOverUI;
    engine::Ref<engine::Object> gameWinUI;
    bool paused = false;
    float speed = 1.0f;
    engine::Ref<engine::Text> speedText;   // the skip-animation toggle's label
    engine::Ref<engine::Text> speedText2;  // the speed toggle's label
    engine::Ref<engine::Object> blackScreen;
    engine::Ref<engine::Object> easyGlowingGround;
    engine::Ref<engine::Object> hardGlowingGround;
    engine::Ref<engine::Object> hellGlowingGround;
    engine::Ref<engine::Object> burningGround;
    std::vector<engine::Ref<engine::MeshRenderer>> children;
    engine::Ref<engine::Object> nodeTiles;
    std::string RoundsPlayed;
    std::string MaxWave;
    std::string MaxDamageToBoss;
    engine::Ref<AudioManager> audioManager;

    /// What one difficulty dresses the board with.
    struct Dressing {
        std::shared_ptr<const engine::Mesh> nodeMesh;
        std::shared_ptr<engine::Material> brightNode;
        std::shared_ptr<engine::Material> darkNode;
        engine::Ref<engine::Object> environment;  // template
        engine::Ref<engine::Object> path;         // template
    };
    Dressing easy;
    Dressing hard;
    Dressing hell;
    Dressing inf;

    void Pause();
    void Speed();
    void Speed2();
    void skipSlot();
    void Tutorial();
    void OpenMainMenuConfirmation();
    void MainMenuCancel();
    void Retry();
    void MainMenu();
    void WinMainMenu();
    void EndGame();
    void WinLevel();

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

    /// The player has been told that a read-only store keeps no records (once per run).
    static inline bool toldRecordsNotSaved = false;

private:
    engine::Routine fadeIn();
    void dressBoard(const std::string& difficulty);
    void showSpeed();
    /// The end tests and the back key of a frame while the battle runs.
    void playFrame();
    /// Puts up the alert for a lost save or a read-only store when the banner is free.
    void showNotices();

    std::string notice_;  // waiting for the banner
};

}  // namespace game
