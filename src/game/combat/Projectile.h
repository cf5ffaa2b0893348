#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/WeaponClass.h"

namespace game {

/// What every hero's projectile shares: its target, speed, damage, weapon class and owner, the
/// orders a hero gives it at launch, the homing flight and the hit on one enemy. Each kind says
/// in its own frame step what happens on arrival and when its target is gone. Kinds derive
/// through `engine::ComponentOf<Self, Projectile>` and describe their fields themselves.
class Projectile : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float speed = 70.0f;  // world units per second
    float damage = 50.0f;
    WeaponClass classType = WeaponClass::Fire;
    std::string owner;  // the name of the hero that sent it, kept when the hero is gone

    void Seek(engine::Ref<engine::Object> newTarget) { target = newTarget; }
    void setDamage(float newDamage) { damage = newDamage; }
    void PassClassData(WeaponClass newClassType) { classType = newClassType; }
    void setOwner(std::string hero) { owner = std::move(hero); }

    /// Damage, then the class's extra effect (unless this kind's ICE only damages), on one
    /// enemy's object.
    void Damage(engine::Object& enemy);

protected:
    /// One frame of homing toward `aim`. When `aim` lies within `arrivalSteps` frames' travel
    /// (speed × deltaTime each) the projectile has arrived: it stays where it is and the answer
    /// is true. Otherwise it moves one frame's travel toward `aim` and faces it.
    bool flyToward(engine::Vec3 aim, float deltaTime, float arrivalSteps = 1.0f);

    /// Damages every enemy collider within `radius` of `center`, in the order the physics finds
    /// them.
    void damageEnemiesWithin(engine::Vec3 center, float radius);

    /// False for a kind whose ICE hit does no more than damage.
    bool iceSlows_ = true;
};

}  // namespace game
