// The headless game on one core: frames of the busiest battle (a legendary hero on every board
// node, 50 enemies walking the path) and the time to load the battle and title scenes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/combat/HeroBase.h"
#include "game/state/HeroTier.h"
#include "game/state/PlayerStats.h"
#include "game/state/SceneIndices.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveSpawner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEnemies = 50;
/// So much health that no hero kills an enemy while it is measured.
constexpr float kEndlessHealth = 1e30f;
/// Enemies that left at the end of the path are replaced every this many frames.
constexpr int kTopUpFrames = 30;

/// A headless session driven like a script; a line the driver refuses is a broken benchmark.
class Session {
public:
    void run(const std::string& line) {
        if (const auto error = driver_.runLine(line)) {
            throw std::runtime_error(line + ": " + *error);
        }
    }
    void frame() { session_.runFrame(app::HeadlessDriver::kFrameSeconds); }
    engine::Scene& scene() { return session_.engine().scene(); }

    /// The stored keys a battle start needs, so no tutorial takes over.
    void prepareBattleStart() {
        run("set TutorialDone int 1");
        run("set Difficulty string \"Easy\"");
    }

private:
    app::GameSession session_{std::nullopt};
    std::ostringstream sink_;
    app::HeadlessDriver driver_{session_, sink_};
};

/// An Easy battle past its opening, with the board full of legendary heroes and enemies spread
/// along the path that nothing kills and that cost no battle.
class FullBattle {
public:
    explicit FullBattle(bool doubleSpeed) {
        session_.prepareBattleStart();
        session_.run("load 1");
        session_.run("frames 150");
        if (doubleSpeed) {
            session_.run("call GameManager.Speed2");
        }
        // Enough lives that the enemies leaving at the end of the path never end the battle.
        game::PlayerStats::Lives = 1'000'000'000;
        placeLegendaryHeroes();
        // One enemy every half second spreads them along the path.
        const auto spawners = session_.scene().findComponents<game::WaveSpawner>();
        if (spawners.empty() || spawners.front()->enemyPrefabs.empty()) {
            throw std::runtime_error("the battle has no wave spawner with enemy templates");
        }
        spawner_ = spawners.front();
        for (int i = 0; i < kEnemies; ++i) {
            spawnEnemy(i);
            for (int f = 0; f < kTopUpFrames; ++f) {
                session_.frame();
            }
        }
        topUp();
    }

    void frame() { session_.frame(); }

    /// Replaces the enemies that left at the end of the path.
    void topUp() {
        for (int live = liveEnemies(); live < kEnemies; ++live) {
            spawnEnemy(spawned_);
        }
    }

    int liveEnemies() { return static_cast<int>(session_.scene().findAllWithTag("Enemy").size()); }
    int heroes() {
        return static_cast<int>(session_.scene().findComponents<game::HeroBase>().size());
    }
    int objects() { return static_cast<int>(session_.scene().objects().size()); }
    int engagedHeroes() {
        int engaged = 0;
        for (const game::HeroBase* hero : session_.scene().findComponents<game::HeroBase>()) {
            engaged += hero->target ? 1 : 0;
        }
        return engaged;
    }

private:
    // As a summon does: each node selected in turn and the hero placed on it.
    void placeLegendaryHeroes() {
        game::BuildManager& board = *game::BuildManager::instance;
        const auto& legendary = board.spawnPrefabsLegendary;
        if (legendary.empty()) {
            throw std::runtime_error("the battle has no legendary hero templates");
        }
        for (size_t i = 0; i < board.children.size(); ++i) {
            const size_t kind = i % legendary.size();
            board.selectedNode = board.children[i]->object();
            board.placeHero(*legendary[kind],
                            game::heroName(static_cast<int>(kind), game::HeroTier::Legendary));
        }
        board.selectedNode.reset();
    }

    // A copy of an ordinary wave's enemy at the spawn point, as a wave places it.
    void spawnEnemy(int n) {
        const auto& templates = spawner_->enemyPrefabs;
        const auto& original = *templates[static_cast<size_t>(n) % 4];
        engine::Object& enemy = session_.scene().instantiate(
            original, spawner_->spawnPoint->position(), spawner_->spawnPoint->rotation());
        if (auto* stats = enemy.getComponent<game::Enemy>()) {
            stats->startHealth = kEndlessHealth;
            stats->health = kEndlessHealth;
        }
        ++spawned_;
    }

    Session session_;
    game::WaveSpawner* spawner_ = nullptr;
    int spawned_ = 0;
};

// Loading scene `index` until its first frame has run. The first load in the program also makes
// the scene's sounds (they are kept for later loads); it is reported as coldMs.
void loadScene(benchmark::State& state, int index) {
    static std::map<int, double> coldMilliseconds;
    Session session;
    session.prepareBattleStart();
    const std::string load = "load " + std::to_string(index);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session.run(load);
        session.frame();
        if (!coldMilliseconds.contains(index)) {
            coldMilliseconds[index] =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    state.counters["coldMs"] = coldMilliseconds[index];
    state.counters["objects"] = static_cast<double>(session.scene().objects().size());
}

void BM_LoadBattleScene(benchmark::State& state) {
    loadScene(state, game::kBattleScene);
}
void BM_LoadTitleScene(benchmark::State& state) {
    loadScene(state, game::kTitleScene);
}
// Registered first, so that their cold loads are the program's first.
BENCHMARK(BM_LoadBattleScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTitleScene)->Unit(benchmark::kMillisecond);

// Frames of 1/60 s of the full battle; items per second are frames per second. Argument: the
// game speed (1 normal, 2 double).
void BM_FullBattleFrame(benchmark::State& state) {
    FullBattle battle(state.range(0) == 2);
    long frames = 0;
    long enemySamples = 0;
    for (auto _ : state) {
        battle.frame();
        if (++frames % kTopUpFrames == 0) {
            state.PauseTiming();
            enemySamples += battle.liveEnemies();
            battle.topUp();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["heroes"] = battle.heroes();
    state.counters["engaged"] = battle.engagedHeroes();
    state.counters["objects"] = battle.objects();
    if (frames >= kTopUpFrames) {
        state.counters["enemies"] =
            static_cast<double>(enemySamples) / static_cast<double>(frames / kTopUpFrames);
    }
}
BENCHMARK(BM_FullBattleFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
