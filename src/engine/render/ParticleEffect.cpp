/*
 * Keeps the clock of an effect: play() zeroes and starts it, onFrame() advances it, and at
 * duration_ it either stops or wraps. Enabling and disabling go through the same play() and
 * stop().
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0.0f;
}

void ParticleEffect::onEnable() {
    if (playOnEnable_) {
        play();
    }
}

void ParticleEffect::onDisable() {
    stop();
}

void ParticleEffect::onFrame(float deltaTime) {
    if (!playing_) {
        return;
    }
    elapsed_ += deltaTime;
    if (elapsed_ < duration_) {
        return;
    }
    if (!loop_) {
        stop();
    } else if (duration_ > 0.0f) {
        // Carries the overshoot into the next round: with a duration of 1.0, a clock at 1.25 goes
        // on from 0.25.
        elapsed_ = std::fmod(elapsed_, duration_);
    } else {
        // With a duration of 0 there is no round to wrap into, and fmod by zero gives NaN.
        elapsed_ = 0.0f;
    }
}

void ParticleEffect::describe(FieldVisitor& visitor) {
    visitor.value("duration", duration_);
    visitor.value("loop", loop_);
    visitor.value("playOnEnable", playOnEnable_);
    visitor.value("color.r", color_.r);
    visitor.value("color.g", color_.g);
    visitor.value("color.b", color_.b);
    visitor.value("color.a", color_.a);
    bool playing = playing_;  // shown only; use play() and stop()
    visitor.value("isPlaying", playing);
}

}  // namespace engine
