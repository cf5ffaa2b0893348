/*
 * Keeps one running sum per hero name in a class-wide map, where both enlist and credit can open
 * an entry at zero.
 */
#include "game/state/DamageTally.h"

namespace game {

double DamageTally::total() {
    double sum = 0.0;
    for (const auto& [hero, taken] : byHero_) {
        sum += taken;
    }
    return sum;
}

void DamageTally::enlist(std::string_view hero) {
    if (!hero.empty() && byHero_.find(hero) == byHero_.end()) {
        byHero_.emplace(std::string(hero), 0.0);
    }
}

void DamageTally::credit(std::string_view hero, double taken) {
    // Phrased as "not above zero" so that NaN is turned away too; once added, it would make the
    // sum NaN for good.
    if (hero.empty() || !(taken > 0.0)) {
        return;
    }
    auto found = byHero_.find(hero);
    if (found == byHero_.end()) {
        found = byHero_.emplace(std::string(hero), 0.0).first;
    }
    found->second += taken;
}

}  // namespace game
