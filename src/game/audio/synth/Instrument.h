#pragma once

#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Oscillator.h"
#include "game/audio/synth/Signal.h"

namespace game::synth {

/// How one melodic voice of the music sounds: oscillators, a filter with its own envelope, and
/// the loudness envelope. The defaults make a plain saw with a short decay.
struct Instrument {
    Wave wave = Wave::Saw;
    float pulseWidth = 0.25f;
    int unison = 1;            ///< oscillators per note, spread over `detuneCents`
    float detuneCents = 0.0f;  ///< total spread of the unison oscillators
    bool spread = false;       ///< unison oscillators alternate left and right: stereo notes
    float sub = 0.0f;          ///< level of a sine an octave below
    float octaveUp = 0.0f;     ///< level of a sine an octave above

    /// Phase modulation by a sine at `fmRatio` times the note: bells and electric pianos. The
    /// carrier is then a sine and `wave` is not used.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.3f;  ///< time constant of the fall of the modulation

    EnvelopeShape amp;

    float cutoffHz = 16000.0f;
    float cutoffPerHz = 0.0f;   ///< cutoff added per hertz of the note (key tracking)
    float cutoffPeakHz = 0.0f;  ///< cutoff added at the start of a note, falling away
    float cutoffDecay = 0.2f;   ///< time constant of that fall
    float resonance = 0.707f;

    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.2f;  ///< vibrato fades in over this time
    float scoopCents = 0.0f;    ///< the note starts this far below pitch and slides up
    float scoopTime = 0.04f;

    float drive = 0.0f;  ///< saturation before the amplitude envelope (0 is clean)
    float gain = 1.0f;

    /// Renders at the sample rate divided by this and interpolates up: cheaper, and for voices
    /// filtered well below 5 kHz (pads, basses) no different to hear. 1 (bright voices), 2 or 4.
    int rateDivisor = 1;
};

/// Renders one note of `instrument` at `hz`, held for `gateSeconds` and then released, until
/// its release is inaudible. `velocity` (0 to 1) sets loudness and brightness; `brightness`
/// scales the filter cutoff (1 leaves it). Stereo when the instrument spreads its unison.
Signal renderNote(const Instrument& instrument, float hz, double gateSeconds, float velocity,
                  float brightness = 1.0f);

/// A note at the rate it was rendered at: sample i stands for sample i × `divisor` of the
/// full-rate note.
struct ReducedNote {
    Signal samples;
    int divisor = 1;
};

/// As renderNote, but left at the instrument's reduced rate (see placeStretched), which saves
/// the memory and time of interpolating it up on its own.
ReducedNote renderReducedNote(const Instrument& instrument, float hz, double gateSeconds,
                              float velocity, float brightness = 1.0f);

}  // namespace game::synth
