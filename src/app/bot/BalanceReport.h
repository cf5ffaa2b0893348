#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"
#include "app/bot/BotSkill.h"
#include "game/state/WeaponClass.h"

namespace app::bot {

/// The difficulties of the balance table, in its order.
inline constexpr std::array<const char*, 4> kBalanceDifficulties = {"Easy", "Hard", "Hell", "Inf"};

/// What `tdgame --balance RUNS` was asked for.
struct BalanceRequest {
    BotSkill skill;
    int runs = 50;  // per difficulty
    uint32_t seed = 1;
    int stopAtWave = 100;  // the endless battles'
    int workers = 1;       // battles played at once
};

/// A hero group's share of the damage, over the runs where it was on the board.
struct DamageShare {
    int runs = 0;  // the runs where it was on the board (and anything took damage)
    /// The mean of its share of each such run's damage, 0 to 1; none without such runs.
    std::optional<double> share;
};

/// The figures of one difficulty's runs, as the balance table shows them.
struct BalanceFigures {
    std::string difficulty;
    int runs = 0;
    int won = 0;
    int stopped = 0;  // endless battles still going at the wave limit
    double wavesMedian = 0.0;
    int wavesLowest = 0;
    double secondsMedian = 0.0;  // game time, as at normal speed
    double diamondsLeftMean = 0.0;
    /// Enemies on the path: the mean while any is there, the mean of each wave's peak, the most
    /// at once, and the share of the time after the first wave's start with none there.
    double crowdMean = 0.0;
    double crowdWavePeak = 0.0;
    int crowdHighest = 0;
    double quietShare = 0.0;
    game::PerWeaponClass<DamageShare> byKind;
    std::array<DamageShare, 4> byTier;  // common, rare, super, legendary
};

/// The figures of `outcomes`, the runs of one difficulty.
BalanceFigures balanceFigures(const std::string& difficulty,
                              const std::vector<BattleOutcome>& outcomes);

/// The balance table in Markdown: one table of results, one of damage shares per hero kind and
/// one per tier, and a line saying how the runs were played.
std::string balanceMarkdown(const std::vector<BalanceFigures>& figures,
                            const BalanceRequest& request);

/// Plays `request.runs` battles per difficulty (seeds seed, seed + 1, ...), writing a line per
/// battle to `progress` in seed order, then the table to `out`.
void runBalance(const BalanceRequest& request, std::ostream& out, std::ostream& progress);

}  // namespace app::bot
