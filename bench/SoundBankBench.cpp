// How long the game takes to synthesize its sounds (all of them are made at start).

#include <benchmark/benchmark.h>

#include <string>

#include "game/audio/SoundBank.h"

namespace {

void BM_MakeEverySound(benchmark::State& state) {
    const auto names = game::SoundBank::names();
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const std::string& name : names) {
            samples += game::SoundBank::make(name)->samples.size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

// The title scene needs its theme before the first frame.
void BM_MakeTitleTheme(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::SoundBank::make("BGM"));
    }
}
BENCHMARK(BM_MakeTitleTheme)->Unit(benchmark::kMillisecond);

void BM_MakeOneEffect(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::SoundBank::make("LegendaryIceExplosion"));
    }
}
BENCHMARK(BM_MakeOneEffect)->Unit(benchmark::kMillisecond);

}  // namespace
