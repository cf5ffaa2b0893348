#pragma once

#include "engine/core/Object.h"
#include "game/state/WeaponClass.h"

namespace game {

/// How much an ICE hit slows its enemy, for one second.
inline constexpr float kIceHitSlow = 0.5f;

/// A projectile's hit on `enemy`: the damage, then the weapon class's own effect (ICE slows,
/// ELECTRIC stops). `iceSlows` is false for projectiles whose ICE hit does no more than damage.
/// An object without an enemy on it takes nothing.
void hitEnemy(engine::Object& enemy, float damage, WeaponClass classType, bool iceSlows = true);

}  // namespace game
