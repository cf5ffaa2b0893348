/*
 * Sets off an area effect, and optionally a bolt, on the target of the hero on the same object at
 * a fixed interval. Both effects are copied once from their templates in the first frame and then
 * reused: a pulse fills in the values, places them and wakes them. The bolt is put to sleep again
 * by a routine here.
 */
#include "game/combat/AreaPulse.h"

#include "engine/core/Scene.h"
#include "game/combat/BulletMultipleDamage.h"
#include "game/combat/HeroBase.h"
#include "game/effects/SelfDestroy.h"
#include "platform/LightningBolt.h"

namespace game {

namespace {

// The copy starts inactive, so it stays hidden until the first pulse. If it carries a SelfDestroy
// marker, the marker is pointed at the owner.
engine::Object& ownedCopy(engine::Scene& scene, const engine::Object& original,
                          engine::Object& owner) {
    engine::Object& made = scene.instantiate(original, owner.position(), owner.rotation());
    if (auto* marker = made.getComponent<SelfDestroy>()) {
        marker->parentObject = owner;
    }
    made.setActive(false);
    return made;
}

}  // namespace

void AreaPulse::describe(engine::FieldVisitor& v) {
    v.value("period", period);
    v.value("damageShare", damageShare);
    v.value("radius", radius);
    describeWeaponClass(v, "areaClass", areaClass);
    v.value("areaTemplate", areaTemplate);
    v.value("area", area);
    v.value("boltTemplate", boltTemplate);
    v.value("bolt", bolt);
    v.value("boltStart", boltStart);
    v.value("boltTime", boltTime);
    v.value("countdown", countdown);
}

void AreaPulse::onFirstFrame() {
    hero_ = object().getComponent<HeroBase>();
    if (areaTemplate) {
        area = ownedCopy(scene(), *areaTemplate, object());
    }
    if (boltTemplate) {
        bolt = ownedCopy(scene(), *boltTemplate, object());
    }
}

void AreaPulse::onFrame(float deltaTime) {
    // The countdown keeps running without a target, so a hero idle for longer than `period` pulses
    // in the first frame it has one.
    countdown -= deltaTime;
    if (!hero_ || !hero_->target || countdown > 0.0f) {
        return;
    }
    // Setting rather than adding means idle time isn't made up: at a period of 2, a countdown of
    // -5 gives one pulse and then 2 seconds of waiting.
    countdown = period;
    pulse(*hero_);
}

void AreaPulse::pulse(HeroBase& hero) {
    const engine::Vec3 at = hero.target->position();
    if (area) {
        if (auto* damage = area->getComponent<BulletMultipleDamage>()) {
            // The values go in before setActive, so the area wakes with this pulse's damage and
            // radius.
            damage->radius = radius;
            damage->damage = hero.finalDamage * damageShare;
            damage->classType = areaClass;
            damage->owner = hero.object().name();
        }
        area->setPosition(at);
        area->setActive(true);
    }
    if (bolt) {
        if (auto* line = bolt->getComponent<platform::LightningBolt>()) {
            line->SetStartPoint(boltStart ? boltStart->position() : object().position());
            line->SetEndPoint(at);
        }
        bolt->setActive(true);
        startRoutine(hideBolt());
    }
}

engine::Routine AreaPulse::hideBolt() {
    // The routine holds its own reference over the wait and tests it again afterwards, as the bolt
    // may have gone meanwhile.
    const engine::Ref<engine::Object> shown = bolt;
    co_await engine::WaitSeconds(boltTime);
    if (shown) {
        shown->setActive(false);
    }
}

}  // namespace game
