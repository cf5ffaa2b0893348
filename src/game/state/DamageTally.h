#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// How much health each hero's hits took from the enemies in this battle, by hero name
/// ("unit5c": the name tells the weapon class and the tier). Class-wide like the battle counters
/// and emptied at every battle start.
///
/// A projectile or area carries its hero's name as a value, so a hit that lands after its hero
/// merged or retired still counts for that hero. Only health actually taken counts: a hit past
/// zero adds just what was left, so the heroes' figures add up to the health the enemies lost.
class DamageTally {
public:
    using ByHero = std::map<std::string, double, std::less<>>;

    /// Health taken by hero name; a hero that took its place shows 0 until its first hit.
    static const ByHero& byHero() { return byHero_; }
    /// All the heroes' figures together.
    static double total();

    static void reset() { byHero_.clear(); }
    /// A hero took its place on the board (a summon or a merge).
    static void enlist(std::string_view hero);
    /// `taken` more health for `hero`; a hit without a hero's name counts for nobody.
    static void credit(std::string_view hero, double taken);

private:
    static inline ByHero byHero_;
};

}  // namespace game
