#include "game/combat/EnemyHit.h"

#include "game/waves/Enemy.h"

namespace game {

void hitEnemy(engine::Object& enemy, float damage, WeaponClass classType, bool iceSlows) {
    auto* component = enemy.getComponent<Enemy>();
    if (component == nullptr) {
        return;
    }
    component->TakeDamage(damage);
    if (classType == WeaponClass::Ice && iceSlows) {
        component->Slow(kIceHitSlow);
    } else if (classType == WeaponClass::Electric) {
        component->Stop();
    }
}

}  // namespace game
