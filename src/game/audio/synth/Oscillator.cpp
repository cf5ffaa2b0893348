/*
 * Turns MIDI notes and cents into frequencies by powers of two, and starts oscillators with the
 * phase folded into one period.
 */
#include "game/audio/synth/Oscillator.h"

#include <cmath>

namespace game::synth {

float noteHz(float midiNote) {
    // Twelve notes double the frequency: note 81 gives 440 * 2 = 880 Hz.
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float detuned(float hz, float cents) {
    return hz * std::exp2(cents / 1200.0f);
}

Oscillator::Oscillator(Wave wave, float phase, float pulseWidth)
    : wave_(wave), phase_(phase - std::floor(phase)), pulseWidth_(pulseWidth) {}

}  // namespace game::synth
