#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

/// A burst or stream of particles at its object (sparks, smoke, explosions). It plays for
/// `duration` seconds of game time, then stops by itself unless it loops; it advances only while
/// its object is active, and a paused game (time scale 0) holds it where it is. Deactivating the
/// object stops it.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    static constexpr const char* kClassName = "ParticleEffect";

    /// Starts from the beginning, also when already playing.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Game seconds since it started (wrapped to the current round while looping); 0 when
    /// stopped.
    float elapsed() const { return elapsed_; }

    float duration() const { return duration_; }
    /// At least 0.
    void setDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    /// Plays whenever the object becomes active, including when it first enters play.
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }

    void onEnable() override;
    void onDisable() override;
    void onFrame(float deltaTime) override;

    void describe(FieldVisitor& visitor) override;

private:
    float duration_ = 1.0f;
    bool loop_ = false;
    Color color_;
    bool playOnEnable_ = true;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
