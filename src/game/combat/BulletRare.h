#pragma once

#include "game/audio/SoundCatalogue.h"
#include "game/combat/Projectile.h"

namespace game {

/// The rare hero's projectile: the thrown sword, the fireballs, the ice projectile, the
/// invisible electric projectile and the bomb. It homes in on its target and arrives within one
/// frame's travel. The sword then snaps back above its hero and a fireball goes dark for its
/// next launch; a bomb (an explosion radius above 0) lands, ticks 1 s where it landed and
/// explodes over the radius.
class BulletRare final : public engine::ComponentOf<BulletRare, Projectile> {
public:
    static constexpr const char* kClassName = "BulletRare";
    static constexpr float kFireballAcceleration = 4.0f;  // units per second, each second
    static constexpr float kFuse = 1.0f;
    static constexpr float kEffectLifetime = 3.0f;

    float explosionRadius = 0.0f;  // 0: single target; above 0: a bomb
    engine::Ref<SoundCatalogue> audioManager;
    engine::Ref<engine::Object> _bombExplosionParticle;  // template
    engine::Ref<engine::Object> bombExplosionParticle;
    bool bombTargetHit = false;

    void HitTarget();
    void Explode();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    /// After a hit or when the target is gone: the sword goes back to its hero, a fireball goes
    /// dark for its next launch, anything else goes.
    void endFlight();
    /// The sword goes back above its hero and its idle animation plays again.
    void returnSword();
    engine::Routine delayedBomb();
};

}  // namespace game
