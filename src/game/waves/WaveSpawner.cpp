/*
 * Drives a battle's waves as a loop between a per-frame countdown and a half-second field check.
 * onFrame counts down while nextWaveReady is set, then startWave picks the template list,
 * announces the wave and launches ordinaryWave or bossWave. That routine clears nextWaveReady,
 * raises PlayerStats::Stage and places the enemies; checkField sets the flag again once
 * finalEnemySpawned is true and no object tagged "Enemy" remains. Stage has to be raised after the
 * last-round test and before an enemy is placed, because both derive their index from it.
 */
#include "game/waves/WaveSpawner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Journal.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/Admob_Controller.h"
#include "game/audio/AudioManager.h"
#include "game/effects/AlertText.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/SelfDestroy.h"
#include "game/effects/TextTyping.h"
#include "game/progression/Quest.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"
#include "game/waves/EndlessTables.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveRules.h"

namespace game {

namespace {

constexpr float kFieldCheckSeconds = 0.5f;
// The wave starts once less than this is left, so a 10 s countdown lasts just over 9.9 s.
constexpr float kWaveStartThreshold = 0.1f;
constexpr float kAdminTextSeconds = 7.0f;
constexpr const char* kAdminTextEnglish =
    "Hey it's the admin here!\nDon't be afraid! I'm just\nhere to check how much\ndamage you can "
    "do!";
constexpr const char* kAdminTextKorean =
    "안녕하세요 운영자에요!\n최고 데미지 측정을 하러\n온거니까 겁먹지 말아요!";

// Every active mesh renderer on or under the template gets `color` on its shared material.
void tint(const engine::Ref<engine::Object>& enemyTemplate, engine::Color color) {
    if (!enemyTemplate) {
        return;
    }
    for (engine::MeshRenderer* renderer :
         enemyTemplate->getComponentsInChildren<engine::MeshRenderer>()) {
        if (const auto& material = renderer->sharedMaterial()) {
            // The colour belongs to the material and not to one spawned enemy, so it stays there
            // after the wave until another colour is set.
            material->setColor(color);
        }
    }
}

}  // namespace

std::string formatCountdown(float seconds) {
    // Halves round away from zero, as the timer's format does.
    const double tenths = std::round(static_cast<double>(seconds) * 10.0);
    char buffer[32];
    // The width of 4 includes the point: 7.25 s rounds to 73 tenths and prints as "07.3".
    std::snprintf(buffer, sizeof buffer, "%04.1f", tenths / 10.0);
    return buffer;
}

WaveSpawner::WaveSpawner() : EnemyHP(fixedEnemyHealth()) {}

void WaveSpawner::describeClassWide(engine::FieldVisitor& v) {
    v.value("lastRound", lastRound);
    v.value("EnemiesAlive", EnemiesAlive);
    v.value("enemies", enemies);
}

// EnemyHP is the one per-object field not listed; the constructor and onFirstFrame build it.
void WaveSpawner::describe(engine::FieldVisitor& v) {
    v.value("enemyPrefabs", enemyPrefabs);
    v.value("enemyPrefabsHell", enemyPrefabsHell);
    v.value("enemyPrefabsInf", enemyPrefabsInf);
    v.value("timeBetweenWaves", timeBetweenWaves);
    v.value("timeBetweenWavesCheck", timeBetweenWavesCheck);
    v.value("spawnPoint", spawnPoint);
    v.value("enemySpawnCount", enemySpawnCount);
    v.value("timer", timer);
    v.value("timerText", timerText);
    v.value("admobScript", admobScript);
    v.value("enemyOnField", enemyOnField);
    v.value("finalEnemySpawned", finalEnemySpawned);
    v.value("nextWaveReady", nextWaveReady);
    v.value("AdminTextBox", AdminTextBox);
    v.value("alertTextScript", alertTextScript);
    v.value("adminTextCalled", adminTextCalled);
    v.value("countdown", countdown);
    v.value("countdownCheck", countdownCheck);
    v.value("bossStage", bossStage);
    v.value("textScript", textScript);
    v.value("questButton", questButton);
    v.value("questScript", questScript);
}

void WaveSpawner::onFirstFrame() {
    // These two are static and keep their values from an earlier battle, so each new spawner has
    // to reset them.
    lastRound = false;
    EnemiesAlive = 0;
    textScript =
        AdminTextBox ? AdminTextBox->getComponentInChildren<TextTypingEffectFading>(true) : nullptr;
    enemyOnField = false;
    finalEnemySpawned = false;
    nextWaveReady = true;
    repeat(kFieldCheckSeconds, kFieldCheckSeconds, [this] { checkField(); });
    // Untouched copies of both starting values. onFrame compares countdown with them for exact
    // equality, which works because the values are copied, not computed, and holds just until time
    // is first subtracted.
    timeBetweenWavesCheck = timeBetweenWaves;
    countdownCheck = countdown;
    extendEnemyHealth(EnemyHP, kBuiltHealthEntries);
}

// A negative index gets the first entry. An index past the end grows the table first: index 120 in
// a table of 100 asks for 121 entries.
float WaveSpawner::endlessHealth(int waveIndex) {
    if (waveIndex < 0) {
        return EnemyHP.front();
    }
    const auto index = static_cast<size_t>(waveIndex);
    if (index >= EnemyHP.size()) {
        extendEnemyHealth(EnemyHP, index + 1);
    }
    return EnemyHP[index];
}

void WaveSpawner::checkField() {
    enemies.clear();
    for (engine::Object* object : scene().findAllWithTag("Enemy")) {
        enemies.emplace_back(object);
    }
    // An empty field counts as cleared only after the last enemy is placed. Otherwise killing the
    // first enemy before the second appears would end the wave early.
    if (finalEnemySpawned) {
        if (enemies.empty()) {
            enemyOnField = false;
            nextWaveReady = true;
        }
    } else if (!enemyOnField) {
        nextWaveReady = true;
    }
}

void WaveSpawner::onFrame(float deltaTime) {
    if (BattleFlags::GameIsOver) {
        return;
    }
    // During a wave countdown already holds the next full value, so the positive test keeps
    // waiting. With a timeBetweenWaves of zero or less, the next wave would start without waiting
    // for a clear field.
    if (!nextWaveReady) {
        if (countdown > 0.0f) {
            return;
        }
        startWave();
        return;
    }
    // With both flags down, checkField takes its second branch and leaves nextWaveReady set for
    // the whole countdown.
    enemyOnField = false;
    finalEnemySpawned = false;
    // Works as a latch: openCountdown sets it and startWave clears it, so the diamonds and sounds
    // come once per countdown, not once per frame.
    if (!adminTextCalled) {
        openCountdown();
    }
    if (timer) {
        timer->setActive(true);
    }
    if (timerText) {
        timerText->setText(formatCountdown(countdown));
    }
    // The first frame of each countdown: no quests until the wave starts.
    if ((countdown == countdownCheck || countdown == timeBetweenWavesCheck) && questButton) {
        questButton->setInteractable(false);
    }
    countdown -= deltaTime;
    if (countdown < kWaveStartThreshold) {
        countdown = 0.0f;
        startWave();
    }
}

void WaveSpawner::openCountdown() {
    const int stage = PlayerStats::Stage;
    // Stage 0 means no wave has been fought yet, so the first countdown has no victory sound and,
    // below, no diamonds.
    if (stage != 0) {
        playSound("WinWave");
    }
    if (waverules::offersRewardedVideo(stage) && admobScript) {
        admobScript->openWindow();
    }
    stopSound(storedDifficulty() + "BGM");
    playMusic("waitingBGM");
    removeLeftOverEffects();
    if (questScript && questScript->isOpen()) {
        questScript->questButton();
    }
    if (stage != 0) {
        PlayerStats::Diamond += waverules::diamondsPerWave(PlayerStats::difficulty);
    }
    adminTextCalled = true;
}

// Removes root objects whose SelfDestroy has no parentObject. They are collected first and removed
// afterwards, so the scene's object list is not changed while it is being walked.
void WaveSpawner::removeLeftOverEffects() {
    std::vector<engine::Object*> leftOvers;
    for (const auto& object : scene().objects()) {
        if (object->parent() != nullptr || object->isRemovePending()) {
            continue;
        }
        if (const SelfDestroy* marker = object->getComponent<SelfDestroy>();
            marker && !marker->parentObject) {
            leftOvers.push_back(object.get());
        }
    }
    for (engine::Object* object : leftOvers) {
        scene().remove(*object);
    }
}

// Returns a pointer to the spawner's own list, not a copy, and nullptr for an unknown difficulty,
// which callers must check.
const std::vector<engine::Ref<engine::Object>>* WaveSpawner::templatesFor(
    const std::string& difficulty) const {
    if (difficulty == "Easy" || difficulty == "Hard") {
        return &enemyPrefabs;
    }
    if (difficulty == "Hell") {
        return &enemyPrefabsHell;
    }
    if (difficulty == "Inf") {
        return &enemyPrefabsInf;
    }
    return nullptr;
}

void WaveSpawner::startWave() {
    adminTextCalled = false;
    // The video offer stands for the countdown only: it never hides a fight, and it comes again
    // at its next time.
    if (admobScript) {
        admobScript->closeWindow();
    }
    if (questButton) {
        questButton->setInteractable(true);
    }
    if (timer) {
        timer->setActive(false);
    }
    const std::string difficulty = storedDifficulty();
    // Read before the routine raises Stage, so it counts the waves already started and the
    // announcement shows s + 1.
    const int s = PlayerStats::Stage;
    const auto* templates = templatesFor(difficulty);
    // An unknown difficulty starts no routine: Stage and nextWaveReady stay as they are, and the
    // countdown simply runs again.
    if (templates == nullptr) {
        countdown = timeBetweenWaves;
        return;
    }
    stopSound("waitingBGM");
    playMusic(difficulty + "BGM");
    if (waverules::isBossWave(difficulty, s, templates->size())) {
        // With 40 templates this holds at s = 39, the start of wave 40.
        if (static_cast<size_t>(s) + 1 == templates->size()) {
            if (questButton) {
                // Has to follow the general enabling above, which would otherwise undo it.
                questButton->setInteractable(false);
            }
            // Inf continues past the length of its list, so reaching that length is not its end.
            if (difficulty != "Inf") {
                showAdminText();
            }
        } else {
            if (alertTextScript) {
                alertTextScript->DisplayAlert(
                    Localization::Translation("bossStage") + std::to_string(bossStage),
                    AlertText::Look::Boss);
            }
            if (FloatingSigns::shown) {
                playSound("BossWave");
            }
            // Raised after the announcement, so the first boss shows the starting value; the
            // list's last wave neither shows nor raises it.
            bossStage += 1;
        }
        startRoutine(bossWave());
    } else {
        if (alertTextScript) {
            alertTextScript->DisplayAlert(Localization::Translation("waveNoSpace") + " " +
                                          std::to_string(s + 1));
        }
        startRoutine(ordinaryWave());
    }
    countdown = timeBetweenWaves;
}

void WaveSpawner::showAdminText() {
    if (textScript) {
        // Any stored language other than "enEN" gets the Korean text.
        textScript->story = storedLanguage() == "enEN" ? kAdminTextEnglish : kAdminTextKorean;
        textScript->timer = kAdminTextSeconds;
    }
    if (AdminTextBox) {
        AdminTextBox->setActive(true);
    }
}

// Has to run before Stage is raised: with 40 templates, a test after the raise would already
// succeed in wave 39. Once true, lastRound stays true until onFirstFrame resets it, and Inf never
// sets it here.
void WaveSpawner::markLastRound() {
    const std::string difficulty = storedDifficulty();
    if (difficulty == "Easy" || difficulty == "Hard") {
        lastRound = lastRound || static_cast<size_t>(PlayerStats::Stage) + 1 == enemyPrefabs.size();
    } else if (difficulty == "Hell") {
        lastRound =
            lastRound || static_cast<size_t>(PlayerStats::Stage) + 1 == enemyPrefabsHell.size();
    }
}

engine::Routine WaveSpawner::ordinaryWave() {
    nextWaveReady = false;
    enemyOnField = true;
    markLastRound();
    PlayerStats::Stage += 1;
    for (int i = 0; i < enemySpawnCount; ++i) {
        placeEnemy();
        // The pause also follows the last enemy: three enemies come at about 0, 1 and 2 s, and the
        // wave can count as cleared from about 3 s.
        co_await engine::WaitSeconds(1.0f);
    }
    finalEnemySpawned = true;
}

engine::Routine WaveSpawner::bossWave() {
    nextWaveReady = false;
    enemyOnField = true;
    EnemiesAlive = 1;
    markLastRound();
    PlayerStats::Stage += 1;
    placeEnemy();
    // Set even if placeEnemy found nothing to place; the next field check then sees an empty field
    // and the schedule moves on.
    finalEnemySpawned = true;
    // A co_await is what makes this function a coroutine that can return a Routine.
    co_await engine::NextFrame();
}

void WaveSpawner::placeEnemy() {
    const int i = PlayerStats::Stage - 1;
    // Before the first wave the index would be -1, which turns into a huge number when cast to
    // size_t.
    if (i < 0) {
        return;
    }
    const auto index = static_cast<size_t>(i);
    const std::string difficulty = storedDifficulty();
    // With blocks of 20, index 25 gives position 5 in block 1: the position picks the template to
    // tint, the block its colour.
    const int position = i % kEndlessBlockLength;
    const int block = i / kEndlessBlockLength;
    if (difficulty == "Inf") {
        if (position <= 17 && static_cast<size_t>(position) < enemyPrefabsInf.size()) {
            tint(enemyPrefabsInf[static_cast<size_t>(position)], endlessTint(block));
        }
    } else if (i <= 17 && index < enemyPrefabsInf.size()) {
        tint(enemyPrefabsInf[index], kUntintedEnemy);
    }

    const auto* templates = templatesFor(difficulty);
    if (templates == nullptr || !spawnPoint) {
        return;
    }
    size_t chosen = index;
    if (difficulty == "Inf") {
        engine::log("stage is: " + std::to_string(position) + " , " + std::to_string(block));
        // Inf indices grow without limit while the list is finite, so the index is mapped to a
        // template instead of used directly.
        chosen = static_cast<size_t>(endlessTemplateIndex(i));
    }
    // Covers both an index past the list and an empty slot; the wave goes on without this enemy.
    if (chosen >= templates->size() || !(*templates)[chosen]) {
        engine::log("no enemy template for wave " + std::to_string(i + 1) + " in " + difficulty);
        return;
    }
    engine::Object& enemyObject =
        scene().instantiate(*(*templates)[chosen], spawnPoint->position(), spawnPoint->rotation());
    if (difficulty == "Inf") {
        if (Enemy* enemy = enemyObject.getComponent<Enemy>()) {
            const float health = endlessHealth(i);
            // Both values are set so that the enemy starts at full health; in the finite
            // difficulties it keeps what its template gives it.
            enemy->health = health;
            enemy->startHealth = health;
        }
    }
}

}  // namespace game
