/*
 * Plays batches of bot battles and turns their outcomes into Markdown tables. runBalance lists the
 * jobs difficulty by difficulty, has playBattles run them, cuts the outcomes back into one block
 * per difficulty and hands each block to balanceFigures. That function gathers sums, lists and
 * maps in one pass over the runs, then derives medians, means and rates from them. balanceMarkdown
 * only formats the finished figures, so a new column usually needs a value computed in
 * balanceFigures first.
 */
#include "app/bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <tuple>

#include "app/bot/BotRuns.h"
#include "app/bot/ParallelBattles.h"
#include "app/bot/RunFigures.h"
#include "game/state/HeroTier.h"

namespace app::bot {

namespace {

// Adds one run's share for every group that was on the board in it.
template <size_t N>
void addShares(const std::array<double, N>& taken, const std::array<bool, N>& present,
               std::array<DamageShare, N>& shares, std::array<double, N>& sums) {
    double total = 0.0;
    for (const double t : taken) {
        total += t;
    }
    // A run without any damage has no shares to speak of, so it adds neither a share nor a run,
    // and the division below never meets zero. Damage of 30 and 10 gives shares of 0.75 and 0.25.
    if (!(total > 0.0)) {
        return;
    }
    for (size_t i = 0; i < N; ++i) {
        if (present[i]) {
            // A group that was present but did no damage still counts as a run with share 0, which
            // pulls its mean down; an absent group is left alone.
            ++shares[i].runs;
            sums[i] += taken[i] / total;
        }
    }
}

template <size_t N>
void finishShares(std::array<DamageShare, N>& shares, const std::array<double, N>& sums) {
    // The result is the mean of the runs' shares, not the share of all damage added up, so a long
    // battle weighs no more than a short one: 60 of 100 and 10 of 1000 give 0.305. A group seen in
    // no run keeps its share unset, which shareCell shows as a dash.
    for (size_t i = 0; i < N; ++i) {
        if (shares[i].runs > 0) {
            shares[i].share = sums[i] / shares[i].runs;
        }
    }
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share, int decimals) {
    return fixed(100.0 * share, decimals) + " %";
}

// A median of whole numbers: whole, or with its half.
std::string wholeOrHalf(double value) {
    return value == std::floor(value) ? fixed(value, 0) : fixed(value, 1);
}

std::string shareCell(const DamageShare& share) {
    if (!share.share) {
        return "—";
    }
    return percent(*share.share, 1) + " (" + std::to_string(share.runs) + ")";
}

bool endless(const std::string& difficulty) {
    return difficulty == "Inf";
}

// The wave most battles were lost at, and how many.
std::pair<int, int> mostLostAt(const std::map<int, int>& lostAt) {
    std::pair<int, int> worst{0, 0};
    for (const auto& [wave, count] : lostAt) {
        // The map runs from the lowest wave up and only a larger count replaces the worst, so a
        // tie goes to the earlier wave: three losses each at waves 5 and 8 give wave 5. Without
        // losses the result stays 0, 0.
        if (count > worst.second) {
            worst = {wave, count};
        }
    }
    return worst;
}

}  // namespace

// The Wilson score interval at 95 %, which stays useful for few trials and for rates near 0 or 1.
// With 5 hits in 10 trials it gives about 0.24 to 0.76; with 0 in 10 it gives 0 to about 0.28,
// where the plain normal formula would shrink to a single point.
std::pair<double, double> rateInterval(int hits, int trials) {
    // No trials say nothing about the rate, so the whole range is returned, and the division by n
    // is avoided.
    if (trials <= 0) {
        return {0.0, 1.0};
    }
    constexpr double z = 1.96;
    const double n = trials;
    const double p = hits / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

BalanceFigures balanceFigures(const std::string& difficulty,
                              const std::vector<BattleOutcome>& outcomes) {
    BalanceFigures f;
    f.difficulty = difficulty;
    f.runs = static_cast<int>(outcomes.size());
    std::vector<double> waves;
    std::vector<double> times;
    double diamonds = 0.0;
    double seconds = 0.0;
    double busySeconds = 0.0;
    double enemySeconds = 0.0;
    double peaks = 0.0;
    int wavesSeen = 0;
    std::array<DamageShare, game::kWeaponClassCount> kinds{};
    std::array<double, game::kWeaponClassCount> kindSums{};
    std::array<double, 4> tierSums{};
    std::map<int, int> lostAt;
    std::vector<double> walked;
    std::map<int, std::vector<double>> walkedByWave;
    for (const BattleOutcome& o : outcomes) {
        f.won += o.won ? 1 : 0;
        // A battle that is not over was cut off. It counts as stopped and stays out of lostAt, so
        // it is never taken for a loss.
        f.stopped += o.over ? 0 : 1;
        if (o.over && !o.won) {
            ++lostAt[o.wave];
        }
        // Index 0 holds wave 1, hence the 1 taken off here and added back for the map's key.
        for (size_t w = kFirstWalkedWave - 1; w < o.walkedAtDeath.size(); ++w) {
            for (const float share : o.walkedAtDeath[w]) {
                walked.push_back(share);
                walkedByWave[static_cast<int>(w) + 1].push_back(share);
            }
        }
        waves.push_back(o.wave);
        times.push_back(o.gameSeconds);
        diamonds += o.diamondsLeft;
        // These sums pool the waves of all runs, so a battle with more or longer waves weighs more
        // in the crowd figures.
        for (const PathCrowd::Wave& w : o.crowd.waves()) {
            seconds += w.seconds;
            busySeconds += w.busySeconds;
            enemySeconds += w.enemySeconds;
            peaks += w.peak;
            f.crowdHighest = std::max(f.crowdHighest, w.peak);
            ++wavesSeen;
        }
        std::array<double, game::kWeaponClassCount> kindTaken{};
        std::array<bool, game::kWeaponClassCount> kindPresent{};
        std::array<double, 4> tierTaken{};
        std::array<bool, 4> tierPresent{};
        for (const auto& [hero, taken] : o.damageByHero) {
            const std::optional<game::HeroIdentity> identity = game::parseHeroName(hero);
            // Damage under a name that is no hero's is skipped before the totals are built, so the
            // shares below are of the recognised heroes' damage only.
            if (!identity) {
                continue;
            }
            const auto kind = static_cast<size_t>(identity->classType);
            const auto tier = static_cast<size_t>(identity->tier);
            // Heroes of the same kind or tier add up within the run; the shares are taken only
            // once the run's sums are complete.
            kindTaken[kind] += taken;
            kindPresent[kind] = true;
            tierTaken[tier] += taken;
            tierPresent[tier] = true;
        }
        addShares(kindTaken, kindPresent, kinds, kindSums);
        addShares(tierTaken, tierPresent, f.byTier, tierSums);
    }
    finishShares(kinds, kindSums);
    finishShares(f.byTier, tierSums);
    f.byKind.values = kinds;
    f.wavesMedian = median(waves);
    f.wavesLowest =
        waves.empty() ? 0 : static_cast<int>(*std::min_element(waves.begin(), waves.end()));
    f.secondsMedian = median(times);
    if (!times.empty()) {
        f.secondsShortest = *std::min_element(times.begin(), times.end());
        f.secondsLongest = *std::max_element(times.begin(), times.end());
    }
    // An endless battle is rated by reaching the stop wave rather than by winning. The interval
    // must use the same count that balanceMarkdown prints beside it.
    const int rated = endless(difficulty) ? f.stopped : f.won;
    std::tie(f.rateLow, f.rateHigh) = rateInterval(rated, f.runs);
    const auto [worstWave, worstCount] = mostLostAt(lostAt);
    for (const auto& [wave, count] : lostAt) {
        f.losses += count;
    }
    f.worstWave = worstWave;
    f.worstWaveShare = f.losses > 0 ? static_cast<double>(worstCount) / f.losses : 0.0;
    f.walkedMedian = median(walked);
    // The flag lets the first wave set the minimum whatever its median is, as the starting value
    // could otherwise pass for a real one. Later waves must be strictly lower, so a tie keeps the
    // earlier wave.
    bool firstWave = true;
    for (const auto& [wave, shares] : walkedByWave) {
        const double m = median(shares);
        if (firstWave || m < f.walkedLowestMedian) {
            f.walkedLowestWave = wave;
            f.walkedLowestMedian = m;
            firstWave = false;
        }
    }
    // At least 1, so that an empty list of outcomes gives a mean of 0 instead of dividing by zero.
    const double runs = std::max(1.0, static_cast<double>(outcomes.size()));
    f.diamondsLeftMean = diamonds / runs;
    // The mean crowd covers only the time when enemies were on the path. With 60 enemy-seconds
    // over 20 busy seconds in a battle of 30 seconds, the crowd is 3 and the quiet share about
    // 0.33.
    f.crowdMean = busySeconds > 0.0 ? enemySeconds / busySeconds : 0.0;
    f.crowdWavePeak = wavesSeen > 0 ? peaks / wavesSeen : 0.0;
    f.quietShare = seconds > 0.0 ? 1.0 - busySeconds / seconds : 0.0;
    return f;
}

std::string balanceMarkdown(const std::vector<BalanceFigures>& figures,
                            const BalanceRequest& request) {
    std::ostringstream md;
    md << "| Difficulty | Runs | Won | Waves: median (lowest) | Time: median | Diamonds left | "
          "Enemies on the path: mean, wave peak, most | Path empty |\n"
       << "|---|---|---|---|---|---|---|---|\n";
    for (const BalanceFigures& f : figures) {
        const double runs = std::max(1, f.runs);
        // Only the upper end carries the percent sign, so the cell reads like (24–76 %).
        const std::string interval =
            " (" + fixed(100.0 * f.rateLow, 0) + "–" + percent(f.rateHigh, 0) + ")";
        const std::string won = endless(f.difficulty)
                                    ? "— (" + percent(f.stopped / runs, 1) + interval +
                                          " reach wave " + std::to_string(request.stopAtWave) + ")"
                                    : percent(f.won / runs, 1) + interval;
        md << "| " << f.difficulty << " | " << f.runs << " | " << won << " | "
           << wholeOrHalf(f.wavesMedian) << " (" << f.wavesLowest << ") | "
           << minutesAndSeconds(f.secondsMedian) << " | " << fixed(f.diamondsLeftMean, 1) << " | "
           << fixed(f.crowdMean, 1) << ", " << fixed(f.crowdWavePeak, 1) << ", " << f.crowdHighest
           << " | " << percent(f.quietShare, 0) << " |\n";
    }

    md << "\nPacing: the wave most lost battles ended at and its share of them; how far along the "
          "path the enemies of ordinary waves from wave "
       << kFirstWalkedWave
       << " on had walked when they died (as last seen), the median of them all and of the "
          "wave where it is lowest; the share of the battle with the path empty; the battle's "
          "length:\n\n"
          "| Difficulty | Losses: most at wave (share) | Walked at death: median (lowest "
          "wave) | Path empty | Time: median (shortest–longest) |\n"
          "|---|---|---|---|---|\n";
    for (const BalanceFigures& f : figures) {
        const std::string losses = f.losses > 0 ? std::to_string(f.losses) + ": wave " +
                                                      std::to_string(f.worstWave) + " (" +
                                                      percent(f.worstWaveShare, 0) + ")"
                                                : "none";
        // Wave 0 means that no walked distances were collected, so a dash is shown instead of a
        // median of nothing.
        const std::string walked = f.walkedLowestWave > 0
                                       ? percent(f.walkedMedian, 0) + " (wave " +
                                             std::to_string(f.walkedLowestWave) + ": " +
                                             percent(f.walkedLowestMedian, 0) + ")"
                                       : "—";
        md << "| " << f.difficulty << " | " << losses << " | " << walked << " | "
           << percent(f.quietShare, 0) << " | " << minutesAndSeconds(f.secondsMedian) << " ("
           << minutesAndSeconds(f.secondsShortest) << "–" << minutesAndSeconds(f.secondsLongest)
           << ") |\n";
    }

    md << "\nDamage share per hero kind, over the runs where the kind was on the board (how many "
          "in brackets):\n\n| Difficulty |";
    for (const game::WeaponClass kind : game::kWeaponClasses) {
        md << ' ' << game::weaponClassName(kind) << " |";
    }
    // This rule is fixed at one label and six kinds, so it has to change along with kWeaponClasses
    // for the table to stay well formed.
    md << "\n|---|---|---|---|---|---|---|\n";
    for (const BalanceFigures& f : figures) {
        md << "| " << f.difficulty << " |";
        for (const game::WeaponClass kind : game::kWeaponClasses) {
            md << ' ' << shareCell(f.byKind[kind]) << " |";
        }
        md << '\n';
    }

    md << "\nDamage share per tier, over the runs where the tier was on the board:\n\n"
          "| Difficulty |";
    for (int tier = 0; tier < 4; ++tier) {
        md << ' ' << game::tierInfo(static_cast<game::HeroTier>(tier)).slotWord << " |";
    }
    md << "\n|---|---|---|---|---|\n";
    for (const BalanceFigures& f : figures) {
        md << "| " << f.difficulty << " |";
        for (const DamageShare& share : f.byTier) {
            md << ' ' << shareCell(share) << " |";
        }
        md << '\n';
    }

    // Seeds count up from the first, both ends included: seed 1 with 300 runs ends at 300. The
    // lower bound of 1 keeps a request for no runs from wrapping below the first seed.
    const uint32_t last = request.seed + static_cast<uint32_t>(std::max(request.runs, 1) - 1);
    md << "\n"
       << request.runs << " battles per difficulty by the " << request.skill.name << " bot, seeds "
       << request.seed << " to " << last << "; the endless battles stop at wave "
       << request.stopAtWave << ". Times are game time, as at normal speed.\n";
    return md.str();
}

void runBalance(const BalanceRequest& request, std::ostream& out, std::ostream& progress) {
    std::vector<BattleJob> jobs;
    // The runs of one difficulty lie next to each other, and both the progress line and the
    // slicing below rely on that. Every difficulty gets the same seeds, so run 3 of one can be set
    // beside run 3 of another.
    for (const char* difficulty : kBalanceDifficulties) {
        for (int run = 0; run < request.runs; ++run) {
            jobs.push_back(BattleJob{difficulty, request.seed + static_cast<uint32_t>(run)});
        }
    }
    const std::vector<BattleOutcome> outcomes = playBattles(
        request.skill, jobs, request.stopAtWave, request.workers,
        [&](size_t job, const BattleOutcome& outcome) {
            // The remainder gives the place within the difficulty: with 100 runs, job 250 is index
            // 50 and is reported as run 51. The divisor cannot be zero here, because without runs
            // there are no jobs to report.
            const int run = static_cast<int>(job % static_cast<size_t>(request.runs));
            progress << describeRun(run + 1, jobs[job].seed, outcome) << '\n' << std::flush;
        });
    std::vector<BalanceFigures> figures;
    for (size_t d = 0; d < kBalanceDifficulties.size(); ++d) {
        // Block d covers the outcomes from d * runs up to, but not including, (d + 1) * runs,
        // which needs one outcome per job, in job order.
        const auto first = outcomes.begin() + static_cast<std::ptrdiff_t>(d * request.runs);
        const std::vector<BattleOutcome> runs(first, first + request.runs);
        progress << summarize(request.skill.name, runs) << '\n';
        figures.push_back(balanceFigures(kBalanceDifficulties[d], runs));
    }
    out << balanceMarkdown(figures, request);
}

}  // namespace app::bot
