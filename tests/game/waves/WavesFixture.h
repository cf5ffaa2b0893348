#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/effects/AlertText.h"
#include "game/progression/Quest.h"
#include "game/scenes/QuestScreen.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WavesScene.h"
#include "game/state/BattleFlags.h"
#include "game/state/EngineSetup.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveSpawner.h"

namespace game::testing {

inline constexpr double kFrame = 1.0 / 60.0;

/// An engine with an in-memory settings store and the battle texts loaded, playing one scene
/// built by the test. Class-wide battle state is reset, as a battle start would.
class TestWorld {
public:
    TestWorld() : store_(engine::SettingsStore::openInMemory()) {
        engine::Journal::clear();
        engine.setStore(store_.get());
        BattleFlags::GameIsOver = false;
        BattleFlags::boxIsOpen = false;
        BattleFlags::DPS = 0.0f;
        BattleFlags::dpsDead = false;
        AlertText::AlertTextBool = false;
        PlayerStats::Lives = 10;
        PlayerStats::Money = 200;
        PlayerStats::Stage = 0;
        std::ifstream file(textResourcePath("localizationMainXML"), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        Localization::table.load("localizationMainXML", text.str());
    }

    engine::SettingsStore& store() { return *store_; }

    void load(std::function<void(engine::Scene&)> builder) {
        Localization::SelectLanguage(store_->getString("Language") == "enEN" ? "enEN" : "krKR");
        engine.registerScene(1, "Battle", std::move(builder));
        engine.loadSceneNow(1);
    }
    engine::Scene& scene() { return engine.scene(); }

    void runFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    /// Runs frames until `done` holds; false when it still does not after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine.runFrame(kFrame);
        }
        return done();
    }

    /// Catalogue calls since the last call, as "Play WinWave", "PlayBGM waitingBGM", ...
    static std::vector<std::string> takeSounds() {
        std::vector<std::string> calls;
        for (const auto& entry : engine::Journal::drain("sounds")) {
            calls.push_back(entry.at(0) + " " + entry.at(1));
        }
        return calls;
    }
    static std::vector<std::string> takeChannel(const char* channel) {
        std::vector<std::string> lines;
        for (const auto& entry : engine::Journal::drain(channel)) {
            lines.push_back(entry.empty() ? std::string() : entry.front());
        }
        return lines;
    }

private:
    std::unique_ptr<engine::SettingsStore> store_;

public:
    engine::Engine engine{game::engineDefinition()};
};

/// The parts of the battle scene the waves talk to, then the waves part itself, built from the
/// game's data: the sound catalogue (without clips), the counters, the GameManager object, the
/// HUD with the quest button, the offer window, the alert banner and the quest screen.
inline void buildWaveBattle(engine::Scene& scene) {
    scene.createObject("AudioManager").addComponent<AudioManager>();
    scene.createObject("PlayerStats").addComponent<PlayerStats>();
    engine::Object& manager = scene.createObject("GameManager");

    UiKit kit(scene);
    engine::Object& hud = kit.canvas("HudCanvas", 0);
    engine::Button& questButton =
        kit.button("questButton", hud, {60, -574}, {200, 96}, "QUEST", "Quest.questButton", [] {});
    engine::Object& windows = kit.canvas("WindowCanvas", 10);
    kit.panel("AdmobWindow", windows, {0, 0}, {600, 400}, palette::kPanel, false);
    engine::Object& top = kit.canvas("OverlayCanvas", 30);
    engine::Object& panel =
        kit.panel("AlertPanel", top, {0, 330}, {660, 110}, palette::kPanelLight, false);
    panel.addComponent<engine::CanvasGroup>();

    AlertText& alert = scene.createObject("BuildManager").addComponent<AlertText>();
    alert.textUI = kit.label("AlertText", panel, {0, 0}, {620, 90}, "", 34);
    alert.panel = panel;

    Quest& quest = buildQuestScreen(scene, {&manager, &questButton, nullptr});
    buildWaves(scene, {quest, alert, questButton});
}

/// A battle of the wave schedule in one difficulty, with helpers to play it wave by wave.
class WaveBattle : public TestWorld {
public:
    explicit WaveBattle(const std::string& difficulty, const std::string& language = "enEN") {
        store().setString("Difficulty", difficulty);
        store().setString("Language", language);
        store().setFloat("Speed", 1.0f);
        load(buildWaveBattle);
        runFrames(1);
    }

    WaveSpawner& spawner() { return *scene().findComponent<WaveSpawner>(); }
    Quest& quest() { return *scene().findComponent<Quest>(); }
    std::vector<Enemy*> enemies() { return scene().findComponents<Enemy>(); }

    /// Runs until the next wave has started; its number is Stage.
    bool startNextWave() {
        const int next = PlayerStats::Stage + 1;
        return runUntil([next] { return PlayerStats::Stage == next; });
    }
    /// Runs until the running wave has placed its last enemy.
    bool finishSpawning() {
        return runUntil([this] { return spawner().finalEnemySpawned; });
    }
    void killAll() {
        for (Enemy* enemy : enemies()) {
            enemy->TakeDamage(enemy->health + 1.0f);
        }
    }
    /// Plays the running wave to its end: every enemy placed, then killed, then the field check
    /// releases the next countdown (whose opening steps run in the frame after).
    bool clearWave() {
        if (!finishSpawning()) {
            return false;
        }
        killAll();
        return runUntil([this] { return spawner().nextWaveReady; });
    }
};

}  // namespace game::testing
