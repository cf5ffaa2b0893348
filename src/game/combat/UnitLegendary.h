#pragma once

#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/HeroBase.h"

namespace game {

class BulletLegendary;

/// The legendary hero. Its ICE, FIRE and FIREARM attacks carry an elemental area to the target
/// and set it off there, hitting every enemy within 10 units for the full damage: an ice
/// projectile from the hero, a fire projectile from high above it, a shell dropped from above
/// the target onto where it stood (while engaged the FIREARM hero shows an aiming line and a
/// marker on its target). SWORD sends its wing swords, a quarter of the damage each. ELECTRIC
/// only switches its storm on and off with the presence of a target, and LASER only turns; what
/// those two deal comes from the content of their templates.
class UnitLegendary final : public engine::ComponentOf<UnitLegendary, HeroBase> {
public:
    static constexpr const char* kClassName = "UnitLegendary";
    static constexpr float kProjectileSpeed = 40.0f;
    static constexpr float kShellSpeed = 15.0f;
    static constexpr float kWingShare = 0.25f;
    static constexpr engine::Vec3 kHighAbove{0.0f, 10.0f, 0.0f};
    static constexpr engine::Vec3 kStormLift{0.0f, 2.0f, 0.0f};

    engine::Ref<engine::Animator> fireAttack;
    engine::Ref<engine::Object> fireBullet;  // template
    engine::Ref<engine::Object> _fireBullet;
    engine::Ref<engine::Object> iceBullet;  // template
    engine::Ref<engine::Object> _iceBullet;
    engine::Ref<engine::Object> iceFirePoint;
    engine::Ref<engine::Animator> iceAttackAnim;
    engine::Ref<engine::Object> electricBullet;  // template of the electric effect object
    engine::Ref<engine::Animator> electricAnim;
    engine::Ref<engine::Animator> elecAttackAnim;
    engine::Ref<engine::Object> firearmBullet;  // template
    engine::Ref<engine::Object> _firearmBullet;
    engine::Ref<engine::LineRenderer> lineRenderer;  // the aiming line
    engine::Ref<engine::Object> firearmFirePoint;
    engine::Ref<engine::Animator> firearmAnim;
    engine::Ref<engine::Object> enemyLocationPoint;  // template of the target marker
    engine::Ref<engine::Object> _enemyLocationPoint;
    engine::Ref<engine::Animator> swordAnim;
    engine::Ref<engine::Object> swords;
    std::vector<engine::Ref<BulletLegendary>> WingScripts;
    std::vector<engine::Ref<engine::Animator>> WingAnims;

    void Shoot();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

protected:
    void searched(engine::Object* nearest) override;
    void whileIdle(float deltaTime) override;
    void beforeTurn(float deltaTime) override;
    bool whileEngaged(float deltaTime) override;
    std::optional<AttackTiming> attack() override;

private:
    engine::Object& prepareOwned(const engine::Ref<engine::Object>& original, engine::Vec3 at);
};

}  // namespace game
