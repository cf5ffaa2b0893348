// The headless game on one core: frames of the busiest battle (a hero on every board node, 50
// enemies walking the path), how the cost of a frame grows with enemies and heroes, and the time
// to load the battle and title scenes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FullBattle.h"
#include "game/effects/FloatingSigns.h"
#include "game/state/SceneIndices.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Board;
using bench::boardName;
using bench::FullBattle;
using bench::kTopUpFrames;
using bench::Session;

/// Runs frames of `battle` for the benchmark, topping up its enemies outside the timing.
void runFrames(benchmark::State& state, FullBattle& battle) {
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

// Frames of 1/60 s of the full battle; items per second are frames per second. Arguments: the
// heroes on the board (0 common, 3 legendary, 4 the four tiers in turn) and the game speed (1
// normal, 2 double).
void BM_FullBattleFrame(benchmark::State& state) {
    const auto board = static_cast<Board>(state.range(0));
    state.SetLabel(boardName(board));
    FullBattle battle(board, state.range(1) == 2);
    runFrames(state, battle);
}
BENCHMARK(BM_FullBattleFrame)
    ->ArgNames({"board", "speed"})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Unit(benchmark::kMicrosecond);

// What the battle's moments cost a frame: the full battle with them shown and with them switched
// off, in one run. Arguments: the board as above, and 1 with the moments, 0 without.
void BM_FullBattleMoments(benchmark::State& state) {
    const auto board = static_cast<Board>(state.range(0));
    const bool shown = state.range(1) == 1;
    state.SetLabel(std::string(boardName(board)) + (shown ? ", moments" : ", no moments"));
    game::FloatingSigns::shown = shown;
    FullBattle battle(board, false);
    runFrames(state, battle);
    game::FloatingSigns::shown = true;
}
BENCHMARK(BM_FullBattleMoments)
    ->ArgNames({"board", "moments"})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMicrosecond);

// How a frame's cost grows: legendary heroes on the first `heroes` nodes, `enemies` enemies.
void BM_BattleFrameScaling(benchmark::State& state) {
    FullBattle battle(Board::Legendary, false, static_cast<int>(state.range(1)),
                      static_cast<int>(state.range(0)));
    runFrames(state, battle);
}
BENCHMARK(BM_BattleFrameScaling)
    ->ArgNames({"heroes", "enemies"})
    ->Args({20, 0})
    ->Args({20, 50})
    ->Args({20, 100})
    ->Args({20, 250})
    ->Args({20, 500})
    ->Args({20, 1000})
    ->Args({0, 50})
    ->Args({5, 50})
    ->Args({10, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
