#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/state/WeaponClass.h"

namespace game {

class Enemy;

/// How much an ICE hit slows its enemy, for one second.
inline constexpr float kIceHitSlow = 0.5f;

/// Takes `damage` off `enemy` for the hero called `hero` (its name, "unit5c") and counts the
/// health the enemy actually lost for that hero in the battle's damage tally. Every hit of a
/// hero, its beams, projectiles and areas, goes through here.
void damageEnemy(Enemy& enemy, float damage, std::string_view hero);

/// A projectile's hit on `enemy` for the hero called `hero`: the damage, then the weapon class's
/// own effect (ICE slows, ELECTRIC stops). `iceSlows` is false for projectiles whose ICE hit does
/// no more than damage. An object without an enemy on it takes nothing.
void hitEnemy(engine::Object& enemy, float damage, WeaponClass classType, std::string_view hero,
              bool iceSlows = true);

}  // namespace game
