#pragma once

#include "game/state/WeaponClass.h"

namespace game {

/// The class-wide weapon level of each class: bought on the upgrade screen, read by every hero
/// at each target search. Class-wide like the battle counters, and set to 0 at battle start.
class WeaponLevels {
public:
    static int& of(WeaponClass weaponClass) { return levels_[weaponClass]; }
    static void reset() { levels_ = {}; }

private:
    static inline PerWeaponClass<int> levels_;
};

}  // namespace game
