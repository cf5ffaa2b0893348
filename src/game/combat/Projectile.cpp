/*
 * Moves projectiles toward an aim point and passes their hits, single or by area, through Damage
 * to hitEnemy.
 */
#include "game/combat/Projectile.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/combat/EnemyHit.h"

namespace game {

void Projectile::Damage(engine::Object& enemy) {
    hitEnemy(enemy, damage, classType, owner, iceSlows_);
}

bool Projectile::flyToward(engine::Vec3 aim, float deltaTime, float arrivalSteps) {
    const engine::Vec3 d = aim - object().position();
    const float step = speed * deltaTime;
    const float distance = glm::length(d);
    // At speed 70 and a 0.02 s frame, step is 1.4, so a distance of 1.0 counts as arrived. A
    // distance of zero also ends here, which keeps the division below from dividing by zero.
    if (distance <= arrivalSteps * step) {
        return true;
    }
    object().translate(d / distance * step);
    object().lookAt(aim);
    return false;
}

void Projectile::damageEnemiesWithin(engine::Vec3 center, float radius) {
    for (engine::Collider* collider : engine::Physics::overlapSphere(scene(), center, radius)) {
        engine::Object& hit = collider->object();
        if (hit.tag() == "Enemy") {
            Damage(hit);
        }
    }
}

}  // namespace game
