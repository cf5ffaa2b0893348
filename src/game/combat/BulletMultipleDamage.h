#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/SoundCatalogue.h"
#include "game/state/WeaponClass.h"

namespace engine {
class Collider;
}

namespace game {

/// An elemental area: each time it wakes it hits every enemy within `radius` of where it stands
/// for the full `damage`, shows its explosion, plays its sound and goes dark again. ICE slows
/// them at once (0.8) and damages those same enemies a second later; FIRE damages at once with a
/// fire burst; FIREARM damages at once with a larger, longer burst a unit above the ground. Waking
/// it while it runs changes nothing but the values its routine reads next; with no class (as
/// when it is made) or another class it only takes the battle's sound catalogue.
class BulletMultipleDamage final : public engine::ComponentOf<BulletMultipleDamage> {
public:
    static constexpr const char* kClassName = "BulletMultipleDamage";
    static constexpr float kFreezeFraction = 0.8f;
    static constexpr float kIceDelay = 1.0f;
    static constexpr float kFireActiveTime = 1.0f;
    static constexpr float kFirearmActiveTime = 3.0f;
    static constexpr float kFireEffectLifetime = 3.0f;
    static constexpr float kFirearmEffectLifetime = 4.5f;
    static constexpr float kBuildupLifetime = 1.0f;
    static constexpr float kIceExplosionLifetime = 3.0f;

    float radius = 0.0f;
    float damage = 0.0f;
    std::optional<WeaponClass> classType;
    engine::Ref<engine::Object> iceExplosion;      // template
    engine::Ref<engine::Object> iceBuildupEffect;  // template
    engine::Ref<engine::Object> fireExplosion;     // template, FIRE and FIREARM
    engine::Ref<SoundCatalogue> audioManager;
    std::string owner;  // the name of the hero whose area it is, kept when the hero is gone

    void Damage(engine::Object& enemy);
    void Freeze(engine::Object& enemy);

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

private:
    std::vector<engine::Ref<engine::Collider>> collidersInArea() const;
    /// The damage pass from collider `from` on: damages each enemy in order and stops at the
    /// first collider whose enemy has gone since the list was made, returning its index (the
    /// routine waits a frame there and goes on after it); the list's size when none has gone.
    size_t damagePass(const std::vector<engine::Ref<engine::Collider>>& hits, size_t from);
    engine::Routine DelayedIceDamage();
    engine::Routine DelayedFireDamage();
    engine::Routine DelayedFirearmDamage();
    void play(const char* name);
    void showEffect(const engine::Ref<engine::Object>& effectTemplate, engine::Vec3 at,
                    engine::Quat rotation, float lifetime);
};

}  // namespace game
