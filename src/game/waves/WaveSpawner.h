#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Admob_Controller;
class AlertText;
class Quest;
class TextTypingEffectFading;

/// Runs the wave schedule of a battle: a countdown while the field is clear, then the next
/// wave's enemies at the spawn point, then a wait until every enemy is gone. Decides the boss
/// waves and the endless health and tint, pays the per-wave diamonds, offers the rewarded video,
/// announces each wave and switches between countdown and wave music.
///
/// During a countdown the coming wave is number Stage + 1; the wave's start raises Stage, so
/// during a wave its template and health index is Stage - 1.
class WaveSpawner final : public engine::ComponentOf<WaveSpawner> {
public:
    static constexpr const char* kClassName = "WaveSpawner";

    std::vector<engine::Ref<engine::Object>> enemyPrefabs;      // Easy or Hard: wave i + 1
    std::vector<engine::Ref<engine::Object>> enemyPrefabsHell;  // Hell: wave i + 1
    std::vector<engine::Ref<engine::Object>>
        enemyPrefabsInf;             // the 20 positions, then 4 alternatives
    float timeBetweenWaves = 10.0f;  // every countdown after the first
    float timeBetweenWavesCheck = 0.0f;
    engine::Ref<engine::Object> spawnPoint;
    int enemySpawnCount = 3;  // enemies of an ordinary wave
    engine::Ref<engine::Object> timer;
    engine::Ref<engine::Text> timerText;
    engine::Ref<Admob_Controller> admobScript;
    bool enemyOnField = false;       // a wave started and its field is not yet found clear
    bool finalEnemySpawned = false;  // the current wave has placed its last enemy
    bool nextWaveReady = false;      // the field is clear and a countdown runs
    engine::Ref<engine::Object> AdminTextBox;
    /// The last wave of a finite difficulty has started.
    static inline bool lastRound = false;
    /// Bookkeeping only; no decision reads it.
    static inline int EnemiesAlive = 0;
    /// The objects tagged "Enemy", refreshed by the field check.
    static inline std::vector<engine::Ref<engine::Object>> enemies;
    engine::Ref<AlertText> alertTextScript;
    bool adminTextCalled = false;  // the countdown's opening steps have run
    float countdown = 10.0f;       // seconds left; the first countdown starts from this value
    float countdownCheck = 0.0f;
    int bossStage = 1;  // shown in the next boss announcement
    engine::Ref<TextTypingEffectFading> textScript;
    std::vector<float> EnemyHP;  // the endless start health by wave index
    engine::Ref<engine::Button> questButton;
    engine::Ref<Quest> questScript;

    WaveSpawner();

    /// The endless start health of wave index `waveIndex`; the table grows by its rule past its
    /// last entry, so no wave reads beyond it.
    float endlessHealth(int waveIndex);

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    void checkField();
    void openCountdown();
    void startWave();
    void showAdminText();
    engine::Routine ordinaryWave();
    engine::Routine bossWave();
    void markLastRound();
    void placeEnemy();
    const std::vector<engine::Ref<engine::Object>>* templatesFor(
        const std::string& difficulty) const;
    void removeLeftOverEffects();
};

/// The countdown as the timer shows it: at least two integer digits and one decimal ("08.0").
std::string formatCountdown(float seconds);

}  // namespace game
