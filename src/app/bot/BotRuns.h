#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"
#include "app/bot/BotSkill.h"

namespace app::bot {

/// What `tdgame --bot` was asked for.
struct BotRequest {
    BotSkill skill;
    std::string difficulty = "Easy";
    uint32_t seed = 1;
    int runs = 1;
    /// Endless battles stop once this many waves have started; the finite ones end by themselves.
    int stopAtWave = 100;
};

/// Plays `request.runs` battles, each in a fresh session with a fresh store and its own seed
/// (seed, seed + 1, ...). Writes a line per battle and a summary to `out`; returns the outcomes.
std::vector<BattleOutcome> runBattles(const BotRequest& request, std::ostream& out);

/// One battle as a line: "run 3 (seed 7): Easy won at wave 19 in 10:42, lives 7, ...".
std::string describeRun(int number, uint32_t seed, const BattleOutcome& outcome);
/// The runs together: win rate, waves, time and diamonds left.
std::string summarize(const std::string& skill, const std::vector<BattleOutcome>& outcomes);

}  // namespace app::bot
