#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "game/audio/SoundCatalogue.h"
#include "game/state/WeaponClass.h"

namespace game {

/// The rare hero's projectile: the thrown sword, the fireballs, the ice projectile, the
/// invisible electric projectile and the bomb. It homes in on its target and arrives within one
/// frame's travel. The sword then snaps back above its hero and a fireball goes dark for its
/// next launch; a bomb (an explosion radius above 0) lands, ticks 1 s where it landed and
/// explodes over the radius.
class BulletRare final : public engine::ComponentOf<BulletRare> {
public:
    static constexpr const char* kClassName = "BulletRare";
    static constexpr float kFireballAcceleration = 4.0f;  // units per second, each second
    static constexpr float kFuse = 1.0f;
    static constexpr float kEffectLifetime = 3.0f;

    engine::Ref<engine::Object> target;
    float speed = 70.0f;
    float damage = 50.0f;
    float explosionRadius = 0.0f;  // 0: single target; above 0: a bomb
    WeaponClass classType = WeaponClass::Fire;
    engine::Ref<SoundCatalogue> audioManager;
    engine::Ref<engine::Object> _bombExplosionParticle;  // template
    engine::Ref<engine::Object> bombExplosionParticle;
    bool bombTargetHit = false;
    std::string owner;  // the name of the hero that sent it, kept when the hero is gone

    void Seek(engine::Ref<engine::Object> newTarget) { target = newTarget; }
    void setDamage(float newDamage) { damage = newDamage; }
    void PassClassData(WeaponClass newClassType) { classType = newClassType; }
    void setOwner(std::string hero) { owner = std::move(hero); }

    void HitTarget();
    void Explode();
    void Damage(engine::Object& enemy);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    /// The sword goes back above its hero and its idle animation plays again.
    void returnSword();
    engine::Routine delayedBomb();
};

}  // namespace game
