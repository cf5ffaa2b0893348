/*
 * Mixes a changing set of playing clips into interleaved stereo blocks. play puts a clip into a
 * free slot and returns an id made of slot and generation; later calls find the voice through that
 * id and have no effect once it has ended or its slot has gone to another. render adds up the
 * active voices and limits the sum, while advance moves the same positions on without making
 * sound. One mutex guards the voices and the master volume, so control calls can come from another
 * thread than render.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SoftLimiter.h"

namespace engine {

namespace {

// Enough for every sound source of a busy scene; growing past it is allowed, just not free.
constexpr std::size_t kReservedVoices = 64;

// Keeps the per-frame step finite whatever the caller passes.
constexpr float kMaxPitch = 64.0f;

float sanitizeVolume(float volume) {
    // NaN fails the comparison as well and becomes 0.
    return volume > 0.0f ? volume : 0.0f;
}

float sanitizePitch(float pitch) {
    // Negated so that NaN is caught too. Pitch 0 holds a voice in place.
    if (!(pitch > 0.0f)) {
        return 0.0f;
    }
    return std::min(pitch, kMaxPitch);
}

}  // namespace

AudioMixer::AudioMixer() {
    voices_.reserve(kReservedVoices);
}

AudioMixer::~AudioMixer() = default;

// Call it with mutex_ held, and drop the pointer before unlocking: a later play may reallocate
// voices_. The generation check turns away an old id whose slot now plays something else.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (id.slot >= voices_.size()) {
        return nullptr;
    }
    Voice& voice = voices_[id.slot];
    if (!voice.active || voice.generation != id.generation || !id.valid()) {
        return nullptr;
    }
    return &voice;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                         bool loop) {
    // A clip without frames is refused too: mixVoice would have no sample to read, and a loop
    // would take fmod by a length of 0.
    if (!clip || !clip->problem().empty() || clip->frames() == 0) {
        return {};
    }
    // A reused slot may still hold the clip of the voice that ended there; it is released
    // after the lock so a last reference never frees memory while the audio thread waits.
    std::shared_ptr<const AudioClip> retired;
    const std::lock_guard lock(mutex_);
    // Takes the first free slot, so the vector grows only when every voice is active.
    auto slot = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return !voice.active; });
    if (slot == voices_.end()) {
        voices_.emplace_back();
        slot = voices_.end() - 1;
    }
    Voice& voice = *slot;
    retired = std::exchange(voice.clip, std::move(clip));
    // Generation 0 is never handed out: after UINT32_MAX the count goes on at 1.
    voice.generation = voice.generation == UINT32_MAX ? 1 : voice.generation + 1;
    voice.active = true;
    voice.loop = loop;
    voice.volume = sanitizeVolume(volume);
    voice.pitch = sanitizePitch(pitch);
    voice.position = 0.0;
    return VoiceId{static_cast<std::uint32_t>(slot - voices_.begin()), voice.generation};
}

bool AudioMixer::setVolume(VoiceId id, float volume) {
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->volume = sanitizeVolume(volume);
    return true;
}

bool AudioMixer::setPitch(VoiceId id, float pitch) {
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->pitch = sanitizePitch(pitch);
    return true;
}

bool AudioMixer::setLoop(VoiceId id, bool loop) {
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->loop = loop;
    return true;
}

bool AudioMixer::stop(VoiceId id) {
    // Declared before the lock and so destroyed after it is released: if this is the last
    // reference, the clip is freed without keeping render waiting.
    std::shared_ptr<const AudioClip> retired;
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->active = false;
    retired = std::move(voice->clip);
    return true;
}

// Rewinds a voice that is still active; one that has ended is not revived and gives false.
bool AudioMixer::restart(VoiceId id) {
    const std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->position = 0.0;
    return true;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    const std::lock_guard lock(mutex_);
    // A voice held at pitch 0 still counts as playing.
    return find(id) != nullptr;
}

std::size_t AudioMixer::playingCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                  [](const Voice& voice) { return voice.active; }));
}

void AudioMixer::setMasterVolume(float volume) {
    const std::lock_guard lock(mutex_);
    masterVolume_ = sanitizeVolume(volume);
}

float AudioMixer::masterVolume() const {
    const std::lock_guard lock(mutex_);
    return masterVolume_;
}

// Overwrites `out`, which must have room for `frames` left and right pairs.
void AudioMixer::render(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    const std::size_t floats = static_cast<std::size_t>(frames) * kOutputChannels;
    std::fill(out, out + floats, 0.0f);
    {
        const std::lock_guard lock(mutex_);
        for (Voice& voice : voices_) {
            if (voice.active) {
                mixVoice(voice, voice.volume * masterVolume_, out, frames);
            }
        }
    }
    // Limits the finished sum, not each voice, and does so after unlocking because it touches only
    // the output block.
    std::transform(out, out + floats, out, softLimit);
}

double AudioMixer::stepOf(const Voice& voice) {
    // Clip frames for each output frame: a 22050 Hz clip at pitch 2 moves by 1.0 in a 44100 Hz
    // output.
    return static_cast<double>(voice.pitch) * voice.clip->sampleRate / kOutputSampleRate;
}

// Lets voices end or loop as time passes, by the same rules as render, when no samples are wanted.
void AudioMixer::advance(int frames) {
    if (frames <= 0) {
        return;
    }
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.active) {
            advanceVoice(voice, frames);
        }
    }
}

void AudioMixer::advanceVoice(Voice& voice, int frames) {
    const double step = stepOf(voice);
    if (step <= 0.0) {
        return;
    }
    const double length = static_cast<double>(voice.clip->frames());
    const double position = voice.position + step * frames;
    if (position < length) {
        voice.position = position;
    } else if (voice.loop) {
        // Keeps the overshoot: with a length of 100, position 250 becomes 50.
        voice.position = std::fmod(position, length);
    } else {
        voice.active = false;  // its clip stays until the slot is reused, as in mixVoice
    }
}

void AudioMixer::mixVoice(Voice& voice, float gain, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::size_t count = clip.frames();
    const double length = static_cast<double>(count);
    const double step = stepOf(voice);
    if (step <= 0.0) {
        return;  // held in place: silent, and never reaches its end
    }
    const float* samples = clip.samples.data();
    const bool stereo = clip.channels == 2;
    for (int frame = 0; frame < frames; ++frame) {
        const auto current = static_cast<std::size_t>(voice.position);
        // Position 10.25 gives a fraction of 0.25: three quarters of frame 10 and one quarter of
        // frame 11.
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(current));
        // The last frame of a loop blends into the first; a one-shot holds its last frame.
        std::size_t next = current + 1;
        if (next >= count) {
            next = voice.loop ? 0 : current;
        }
        float left;
        float right;
        if (stereo) {
            const float* a = samples + 2 * current;
            const float* b = samples + 2 * next;
            left = a[0] + (b[0] - a[0]) * fraction;
            right = a[1] + (b[1] - a[1]) * fraction;
        } else {
            left = samples[current] + (samples[next] - samples[current]) * fraction;
            right = left;
        }
        // Adds to what earlier voices left in the block, which is why render clears it first.
        out[2 * frame] += left * gain;
        out[2 * frame + 1] += right * gain;

        voice.position += step;
        if (voice.position >= length) {
            if (!voice.loop) {
                // The clip reference stays until the slot is reused or the mixer goes, so the
                // audio thread never frees a clip.
                voice.active = false;
                return;
            }
            // One step can be longer than a short clip, so a single subtraction of the length
            // might not bring the position back into range.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

}  // namespace engine
