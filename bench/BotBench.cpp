// The bot's endless battle: how much faster than real time a whole battle to wave 100 plays
// headless on one core. The figure is the game time played over the wall time it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/bot/BotRuns.h"
#include "app/bot/BotSkill.h"

namespace {

void BM_BotEndlessBattleToWave100(benchmark::State& state) {
    app::bot::BotRequest request;
    request.skill = *app::bot::BotSkill::named("expert");
    request.difficulty = "Inf";
    request.seed = 1;
    request.stopAtWave = 100;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int waves = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        const auto outcomes = app::bot::runBattles(request, out);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += outcomes.front().gameSeconds;
        waves = outcomes.front().wave;
    }
    state.counters["waves"] = waves;
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotEndlessBattleToWave100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
