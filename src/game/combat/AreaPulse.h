#pragma once

#include "engine/core/Component.h"
#include "game/state/WeaponClass.h"

namespace game {

class HeroBase;

/// The fight of a hero whose own attack deals nothing (the super ICE hero, the legendary
/// ELECTRIC and LASER heroes): every `period` seconds of game time while the hero on the same
/// object has a target, it sets off its elemental area on that target with `damageShare` times
/// the hero's damage. An optional bolt object (a lightning-bolt effect) flashes from `boltStart`
/// to the target for `boltTime` seconds at each pulse. The area is made from `areaTemplate` when
/// the hero starts and is owned by the hero (its left-over marker names it).
class AreaPulse final : public engine::ComponentOf<AreaPulse> {
public:
    static constexpr const char* kClassName = "AreaPulse";

    float period = 2.0f;
    float damageShare = 1.0f;
    float radius = 3.0f;
    WeaponClass areaClass = WeaponClass::Ice;  // ICE, FIRE or FIREARM
    engine::Ref<engine::Object> areaTemplate;
    engine::Ref<engine::Object> area;
    engine::Ref<engine::Object> boltTemplate;  // optional
    engine::Ref<engine::Object> bolt;
    engine::Ref<engine::Object> boltStart;
    float boltTime = 0.25f;
    float countdown = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    void pulse(HeroBase& hero);

    engine::Ref<HeroBase> hero_;  // on the same object
    engine::Routine hideBolt();
};

}  // namespace game
