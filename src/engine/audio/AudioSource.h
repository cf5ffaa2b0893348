#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSlot.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays one clip through the engine's mixer. Playing a source that is already playing starts it
/// again from the beginning; volume and pitch changes reach a playing voice at once. Without a
/// mixer (no sound device) the source keeps its settings and plays nothing. A clip still to be
/// made is fetched when the source first plays, not before.
class AudioSource final : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kClassName = "AudioSource";

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    ClipSlot clip;

    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    void play();
    void stop();
    bool isPlaying() const;

    void describe(FieldVisitor& v) override;
    void onRemove() override { stop(); }

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    VoiceId voice_;
};

}  // namespace engine
