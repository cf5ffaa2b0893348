#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/HeroData.h"
#include "game/state/WeaponClass.h"

namespace game {

class Projectile;

class Enemy;
class SoundCatalogue;

/// What every hero tier shares: its catalogue entry, the start-up, the target
/// search twice a second with its damage formula, the turning toward the target and back to the
/// rest heading, and the attack countdown. A tier only says how it attacks, through the three
/// hooks below; everything else runs here once for all tiers.
class HeroBase : public engine::Component {
public:
    static constexpr float kSearchPeriod = 0.5f;
    /// The heading a hero turns back to when it has nothing to fight: screen up, along +x.
    static constexpr float kRestYaw = 90.0f;
    /// A countdown this close to zero has run out: sixty frames of 1/60 s add up to a little more
    /// or less than a second, and a shot must not slip to the next frame for it.
    static constexpr float kCountdownSlack = 1e-6f;

    engine::Ref<engine::Object> target;
    engine::Ref<Enemy> targetEnemy;  // read only while `target` is set
    float fireCountdown = 0.0f;
    std::string enemyTag = "Enemy";
    /// Who the hero is and how it fights, as its entry in the hero catalogue gives it.
    HeroEntry entry;
    std::string unitImage;
    int upgrade = 0;  // the weapon level of this hero's class, as last read
    float finalDamage = 0.0f;
    engine::Ref<SoundCatalogue> audioManager;

    /// Reads the level, recomputes `finalDamage` and picks the nearest enemy within range (or
    /// none). Runs every 0.5 s of game time from the first frame on.
    void UpdateTarget();
    /// Turns toward the target by at most turnSpeed × deltaTime degrees, keeping only the yaw.
    void LockOnTarget(float deltaTime);

    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

    // --- the shared rules, also for the tiers' own attacks -----------------------------------

    /// normalDamage + multiplier × level, the product taken as a 32-bit integer (it wraps
    /// rather than overflows) and added as a float.
    static float damageFor(float normalDamage, int multiplier, int level);
    /// The nearest candidate to `from` if it lies within `range` (exactly `range` counts); of
    /// equal distances the earlier candidate wins.
    static engine::Object* nearestWithin(const std::vector<engine::Object*>& candidates,
                                         engine::Vec3 from, float range);
    /// `current` turned toward `desired` by at most `maxDegrees`, then flattened to its yaw.
    static engine::Quat turnKeepingYaw(engine::Quat current, engine::Quat desired,
                                       float maxDegrees);
    /// Turns `part` back toward yaw 90° by at most `maxDegrees`; nothing when already there.
    static void returnToRest(engine::Object& part, float maxDegrees);

protected:
    /// When the countdown has run out: the next countdown, and whether this frame's time is
    /// still taken off it.
    struct AttackTiming {
        float countdown = 0.0f;
        bool countThisFrame = true;
    };

    /// The battle scene's catalogue; the tutorial's heroes take their scene's instead.
    virtual engine::Ref<SoundCatalogue> sceneCatalogue() const;
    /// What turns toward the target and back to rest: the body, or a LASER hero's head.
    virtual engine::Object& turningPart() { return object(); }
    /// After a search picked `nearest` (or none) and before the target is set.
    virtual void searched(engine::Object* /*nearest*/) {}
    /// The start of every frame step, engaged or not.
    virtual void beforeFrame(float /*deltaTime*/) {}
    /// A frame without a target, before the hero turns back to rest.
    virtual void whileIdle(float deltaTime) = 0;
    /// A frame with a target, before the hero turns toward it.
    virtual void beforeTurn(float /*deltaTime*/) {}
    /// A frame with a target, after the hero turned toward it and before the countdown test;
    /// false ends the frame step there (no attack, no countdown).
    virtual bool whileEngaged(float deltaTime) = 0;
    /// The attack itself, when the countdown has run out; none for a hero that never attacks
    /// (its countdown still runs down).
    virtual std::optional<AttackTiming> attack() = 0;

    /// Sends `projectile` at the current target with `damage`, this hero's class and its name as
    /// the projectile's owner.
    void launch(Projectile& projectile, float damage) const;

    /// Fields in the order every tier declares them: identity first, then tuning, then state.
    void describeIdentity(engine::FieldVisitor& v);
    void describeTuning(engine::FieldVisitor& v);
    void describeState(engine::FieldVisitor& v);
};

}  // namespace game
