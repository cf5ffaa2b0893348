/*
 * Makes short-lived particle bursts that clean up after themselves: spawnBurst builds the object
 * and hands its lifetime to a Fleeting, which counts down each frame and then removes it.
 */
#include "game/effects/Bursts.h"

#include <algorithm>

#include "engine/core/Journal.h"
#include "engine/render/ParticleEffect.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentLog.h"

namespace game {

void Fleeting::describe(engine::FieldVisitor& v) {
    v.value("left", left);
}

void Fleeting::onFrame(float deltaTime) {
    left -= deltaTime;
    // The time left stays below zero once spent, so the pending check keeps a second removal from
    // being asked for.
    if (left <= 0.0f && !object().isRemovePending()) {
        scene().remove(object());
    }
}

void spawnBurst(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Color color,
                float size, float seconds) {
    if (!FloatingSigns::shown) {
        return;
    }
    engine::Object& burst = scene.createObject(name);
    burst.setPosition(at);
    burst.setLocalScale(engine::Vec3(std::max(size, 0.1f)));
    engine::ParticleEffect& particles = burst.addComponent<engine::ParticleEffect>();
    particles.setDuration(seconds);
    particles.setColor(color);
    // Left at its default of 0, the burst would go at its first counted frame.
    burst.addComponent<Fleeting>().left = seconds;
    noteMoment("burst " + name);
}

}  // namespace game
