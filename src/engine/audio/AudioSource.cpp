/*
 * Keeps the volume, pitch and loop settings of one source and passes them on to the engine's
 * mixer, which does the playing. The stored values are what play() starts the next voice with, so
 * the setters count even with no mixer or no voice. The link to a sounding voice is voice_, which
 * may go stale.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
AudioMixer* mixer() {
    return Engine::exists() ? Engine::current().audio() : nullptr;
}
}  // namespace

// voice_ is not copied, so the copy starts silent and cannot steer the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_) {}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (AudioMixer* m = mixer()) {
        m->setVolume(voice_, volume);
    }
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (AudioMixer* m = mixer()) {
        m->setPitch(voice_, pitch);
    }
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (AudioMixer* m = mixer()) {
        m->setLoop(voice_, loop);
    }
}

void AudioSource::play() {
    AudioMixer* m = mixer();
    if (m == nullptr || !clip) {
        return;
    }
    // Must come before voice_ is overwritten, or a looping voice would play on with no id left to
    // stop it.
    m->stop(voice_);
    voice_ = m->play(clip.get(), volume_, pitch_, loop_);
}

void AudioSource::stop() {
    if (AudioMixer* m = mixer()) {
        m->stop(voice_);
    }
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = mixer();
    return m != nullptr && m->isPlaying(voice_);
}

void AudioSource::describe(FieldVisitor& v) {
    v.value("volume", volume_);
    v.value("pitch", pitch_);
    v.value("loop", loop_);
}

}  // namespace engine
