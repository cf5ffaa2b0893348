// The bot's endless battle: how much faster than real time a whole battle to wave 100 plays
// headless on one core. The figure is the game time played over the wall time it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/bot/BotRuns.h"
#include "app/bot/BotSkill.h"

namespace {

// Most of the expert's endless battles are lost before wave 100 (seed 4 at wave 79). Seed 6 is
// the first that holds out to the wave limit: `tdgame --bot expert --difficulty Inf --runs 10`
// lists the first ten seeds' battles in about 15 seconds, and of seeds 1 to 40 the expert takes
// 3 to wave 100. Seed 6 plays about 41 minutes of game time and ends with all ten lives.
constexpr uint32_t kSeedThatReachesWave100 = 6;
constexpr int kLastWave = 100;

void BM_BotEndlessBattleToWave100(benchmark::State& state) {
    app::bot::BotRequest request;
    request.skill = *app::bot::BotSkill::named("expert");
    request.difficulty = "Inf";
    request.seed = kSeedThatReachesWave100;
    request.stopAtWave = kLastWave;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int waves = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        const auto outcomes = app::bot::runBattles(request, out);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds = outcomes.front().gameSeconds;
        waves = outcomes.front().wave;
        if (waves < kLastWave) {
            // The content or the bot changed: this battle no longer measures what its name says.
            state.SkipWithError(("the battle ended at wave " + std::to_string(waves) +
                                 "; find a seed that reaches wave 100 again")
                                    .c_str());
            return;
        }
    }
    state.counters["waves"] = waves;
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["timesRealTime"] =
        gameSeconds * static_cast<double>(state.iterations()) / wallSeconds;
}
BENCHMARK(BM_BotEndlessBattleToWave100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
