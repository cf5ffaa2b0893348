#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Names one voice of an AudioMixer. A default-constructed id names nothing. Ids are
/// generation-checked: once its voice has ended (stopped or played out), an id goes stale
/// and every operation on it is a harmless no-op, even after its slot is reused.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  ///< 0 only for the empty id

    bool valid() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// Software mixer: plays any number of clips at once into one interleaved stereo float
/// stream at 44100 Hz.
///
/// The game thread starts and steers voices; render() is called by the audio back end,
/// possibly from the audio device's own thread. Every public function may be called from
/// either thread; one mutex guards the voices and is held only while mixing one block or
/// while changing one voice.
class AudioMixer {
public:
    static constexpr int kOutputSampleRate = AudioClip::kDefaultSampleRate;
    static constexpr int kOutputChannels = 2;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Starts a new voice at the first sample of `clip`. `volume` scales amplitude (negative
    /// counts as 0; above 1 is allowed, the output limiter keeps the mix in range). `pitch`
    /// scales playback speed (capped at 64): 2 plays twice as fast, an octave up; 0 or less holds
    /// the voice silent where it is. A looping voice wraps to its start until stopped. Returns the
    /// empty id (nothing plays) for a null, empty or malformed clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);

    /// Each of these changes a live voice at once and returns true; on a stale or empty id
    /// they do nothing and return false.
    bool setVolume(VoiceId voice, float volume);
    bool setPitch(VoiceId voice, float pitch);
    bool setLoop(VoiceId voice, bool loop);
    /// Ends the voice now; its id goes stale.
    bool stop(VoiceId voice);
    /// Moves a live voice back to its first sample. A voice that has already ended stays
    /// ended (play it again instead), so the result never depends on slot reuse.
    bool restart(VoiceId voice);

    /// True from play() until the voice is stopped or its last sample has been rendered.
    bool isPlaying(VoiceId voice) const;
    /// Number of voices currently playing.
    std::size_t playingCount() const;

    /// Scales the whole mix (negative counts as 0). Initially 1.
    void setMasterVolume(float volume);
    float masterVolume() const;

    /// Writes `frames` stereo frames (2 × frames floats, left first) into `out`, replacing
    /// what was there: the sum of all playing voices times the master volume, soft-limited
    /// to [-1, 1]. Advances every voice by the frames rendered.
    void render(float* out, int frames);

    /// Moves every voice on by `frames` output frames exactly as render() would, without mixing
    /// a sample: for output nobody hears. A one-shot that reaches its end stops, a loop wraps.
    void advance(int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        double position = 0.0;  ///< in source frames
    };

    /// The live voice named by `id`, or nullptr. Caller holds mutex_.
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    /// Adds one voice into `out`; marks it ended when it runs off its last frame.
    void mixVoice(Voice& voice, float gain, float* out, int frames);
    /// Steps a voice on by `frames` output frames.
    static void advanceVoice(Voice& voice, int frames);
    /// Source frames a voice moves on per output frame; 0 or less holds it in place.
    static double stepOf(const Voice& voice);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
