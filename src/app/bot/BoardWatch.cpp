#include "app/bot/BoardWatch.h"

#include <algorithm>
#include <cmath>

namespace app::bot {

namespace {

// A boss that dies early on the path says the board could take more than its health, but a
// board is not equally strong all along the path: the guess goes no further than this.
constexpr double kMostExtrapolation = 3.0;
// Lives a boss takes at the end of the path; fewer lost lives were ordinary enemies.
constexpr int kBossLives = 5;
// No enemy walks faster than this many units a second, so a match further away is another one.
constexpr double kFastestWalk = 4.0;

int questBossOf(const std::string& name) {
    for (size_t quest = 0; quest < BoardWatch::kQuestBosses.size(); ++quest) {
        if (name == BoardWatch::kQuestBosses[quest]) {
            return static_cast<int>(quest);
        }
    }
    return -1;
}

}  // namespace

void BoardWatch::observe(const BotView& view) {
    boardDamage_ = 0.0;
    for (const BotView::Hero& hero : view.heroes) {
        boardDamage_ += hero.damage;
    }
    const double seconds = started_ ? std::max(0.0, view.gameTime - lastTime_) : 0.0;
    const int livesLost = started_ ? std::max(0, lastLives_ - view.lives) : 0;
    follow(view, seconds, livesLost);
    started_ = true;
    lastTime_ = view.gameTime;
    lastLives_ = view.lives;
}

void BoardWatch::called(int quest, double gameTime) {
    BossNotes& notes = bosses_[static_cast<size_t>(quest)];
    ++notes.calls;
    notes.calledAt = gameTime;
}

bool BoardWatch::questBossOnPath() const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [](const Tracked& enemy) { return questBossOf(enemy.name) >= 0; });
}

std::optional<double> BoardWatch::capacityAt(double speed) const {
    if (!capacityPerDamage_ || speed <= 0.0) {
        return std::nullopt;
    }
    return *capacityPerDamage_ * boardDamage_ / speed;
}

std::optional<double> BoardWatch::slowestBoss() const {
    if (slowestBoss_ <= 0.0) {
        return std::nullopt;
    }
    return slowestBoss_;
}

// Enemies keep their order from look to look: the ones that left drop out and new ones come at
// the end. Each enemy now is the first one before that could have walked to where it stands.
void BoardWatch::follow(const BotView& view, double seconds, int livesLost) {
    const double reach = kFastestWalk * seconds + 1.0;
    std::vector<Tracked> next;
    size_t from = 0;
    for (const BotView::Enemy& enemy : view.enemies) {
        size_t match = tracked_.size();
        for (size_t k = from; k < tracked_.size(); ++k) {
            const Tracked& before = tracked_[k];
            if (before.name == enemy.name && before.startHealth == enemy.startHealth &&
                enemy.health <= before.health &&
                std::hypot(enemy.x - before.x, enemy.z - before.z) <= reach) {
                match = k;
                break;
            }
        }
        Tracked now;
        if (match < tracked_.size()) {
            for (size_t k = from; k < match; ++k) {
                gone(tracked_[k], livesLost);
            }
            now = tracked_[match];
            now.walked += std::hypot(enemy.x - now.x, enemy.z - now.z);
            from = match + 1;
        } else {
            now.name = enemy.name;
            now.startHealth = enemy.startHealth;
            now.wave = view.stage;
            now.lone = enemy.isBoss || enemy.damageTest || questBossOf(enemy.name) >= 0;
            const int quest = questBossOf(enemy.name);
            if (quest >= 0) {
                BossNotes& notes = bosses_[static_cast<size_t>(quest)];
                notes.seen = true;
                notes.health = enemy.startHealth;
                notes.speed = std::max(notes.speed, enemy.speed);
            }
        }
        now.health = enemy.health;
        now.speed = std::max(now.speed, enemy.speed);  // the walk before any slow
        now.x = enemy.x;
        now.z = enemy.z;
        now.pathWalked = enemy.pathWalked;
        pathLength_ = std::max(pathLength_, now.walked);
        if (now.lone && now.speed > 0.0) {
            slowestBoss_ = slowestBoss_ > 0.0 ? std::min(slowestBoss_, now.speed) : now.speed;
        }
        next.push_back(std::move(now));
    }
    for (size_t k = from; k < tracked_.size(); ++k) {
        gone(tracked_[k], livesLost);
    }
    tracked_ = std::move(next);
}

void BoardWatch::gone(const Tracked& enemy, int livesLost) {
    // Ordinary enemies take one life each, bosses five: lost lives say which of the enemies
    // that left walked off the end of the path.
    const bool escaped = enemy.lone ? livesLost >= kBossLives : livesLost > 0;
    if (escaped) {
        pathLength_ = std::max(pathLength_, enemy.walked);
    }
    if (const int quest = questBossOf(enemy.name); quest >= 0) {
        BossNotes& notes = bosses_[static_cast<size_t>(quest)];
        ++(escaped ? notes.escapes : notes.kills);
    }
    if (enemy.lone) {
        learnCapacity(enemy, escaped);
    } else if (!escaped && enemy.wave >= 1) {
        if (walkedAtDeath_.size() < static_cast<size_t>(enemy.wave)) {
            walkedAtDeath_.resize(static_cast<size_t>(enemy.wave));
        }
        walkedAtDeath_[static_cast<size_t>(enemy.wave - 1)].push_back(
            static_cast<float>(enemy.pathWalked));
    }
}

void BoardWatch::learnCapacity(const Tracked& enemy, bool escaped) {
    if (enemy.speed <= 0.0 || boardDamage_ <= 0.0) {
        return;
    }
    if (escaped) {
        // What it took on the whole way is what the board deals to a boss: that is the measure.
        const double capacity = enemy.startHealth - enemy.health;
        capacityPerDamage_ = std::max(capacity, 0.0) * enemy.speed / boardDamage_;
        return;
    }
    // A kill says the board deals at least this much; the best of what the kills said stands.
    strongestKilled_ = std::max(strongestKilled_, enemy.startHealth);
    const double share = pathLength_ > 0.0 ? enemy.walked / pathLength_ : 1.0;
    const double capacity = enemy.startHealth / std::max(share, 1.0 / kMostExtrapolation);
    capacityPerDamage_ =
        std::max(capacityPerDamage_.value_or(0.0), capacity * enemy.speed / boardDamage_);
}

}  // namespace app::bot
