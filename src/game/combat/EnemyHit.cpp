/*
 * Both functions end in one Enemy::TakeDamage call whose result is credited to the hero's name;
 * the projectile path then adds its class effect.
 */
#include "game/combat/EnemyHit.h"

#include "game/state/DamageTally.h"
#include "game/state/HeroTier.h"
#include "game/waves/Enemy.h"

namespace game {

void damageEnemy(Enemy& enemy, float damage, std::string_view hero) {
    // A name that does not parse still deals and credits its damage; the enemy is just told no
    // tier.
    const std::optional<HeroIdentity> identity = parseHeroName(hero);
    DamageTally::credit(
        hero, enemy.TakeDamage(damage,
                               identity ? std::optional<HeroTier>(identity->tier) : std::nullopt));
}

void hitEnemy(engine::Object& enemy, float damage, WeaponClass classType, std::string_view hero,
              bool iceSlows) {
    auto* component = enemy.getComponent<Enemy>();
    if (component == nullptr) {
        return;
    }
    damageEnemy(*component, damage, hero);
    if (classType == WeaponClass::Ice && iceSlows) {
        component->Slow(kIceHitSlow);
    } else if (classType == WeaponClass::Electric) {
        component->Stop();
    }
}

}  // namespace game
