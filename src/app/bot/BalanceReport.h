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
    /// The 95 % interval of the win rate (of the rate of reaching the wave limit, endless).
    double rateLow = 0.0;
    double rateHigh = 0.0;
    /// The lost battles (endless: those that ended before the wave limit), the wave most of
    /// them were lost at and its share of them.
    int losses = 0;
    int worstWave = 0;
    double worstWaveShare = 0.0;
    /// How far the enemies of ordinary waves from wave 5 on had walked along the path when they
    /// died: the median share over all of them, and the wave whose median is lowest with it.
    double walkedMedian = 0.0;
    int walkedLowestWave = 0;
    double walkedLowestMedian = 0.0;
    /// The shortest and longest battle, game time.
    double secondsShortest = 0.0;
    double secondsLongest = 0.0;
    game::PerWeaponClass<DamageShare> byKind;
    std::array<DamageShare, 4> byTier;  // common, rare, super, legendary
};

/// From this wave on the enemies of ordinary waves count for how far they walked.
inline constexpr int kFirstWalkedWave = 5;

/// The 95 % interval (Wilson's) of a rate of `hits` in `trials`, as {low, high}.
std::pair<double, double> rateInterval(int hits, int trials);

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
