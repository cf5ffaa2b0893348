#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"
#include "app/bot/BotSkill.h"

namespace app::bot {

/// One battle for the bot: its difficulty and seed.
struct BattleJob {
    std::string difficulty;
    uint32_t seed = 1;
};

/// Plays one battle in a fresh session with a fresh store; an endless battle stops once
/// `stopAtWave` waves have started.
BattleOutcome playBattle(const BotSkill& skill, const BattleJob& job, int stopAtWave);

/// Plays every job, up to `workers` at a time, each in a child process of its own (with one
/// worker, or where there are no child processes, one after the other in this process). A seed
/// plays the same battle either way, so the outcomes depend on the jobs alone. Returns them in job
/// order and calls `finished` in job order as they become known. A battle that fails stops the
/// others and throws std::runtime_error naming it.
std::vector<BattleOutcome> playBattles(
    const BotSkill& skill, const std::vector<BattleJob>& jobs, int stopAtWave, int workers,
    const std::function<void(size_t job, const BattleOutcome&)>& finished = {});

}  // namespace app::bot
