#include "game/audio/synth/OptimizeAlways.h"  // first: it sets how the rest compiles

#include "game/audio/synth/Oscillator.h"

#include <cmath>

namespace game::synth {

namespace detail {

const std::array<float, kSineTableSize + 1>& sineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
        }
        return values;
    }();
    return table;
}

}  // namespace detail

float noteHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float detuned(float hz, float cents) {
    return hz * std::exp2(cents / 1200.0f);
}

Oscillator::Oscillator(Wave wave, float phase, float pulseWidth)
    : wave_(wave), phase_(phase - std::floor(phase)), pulseWidth_(pulseWidth) {}

}  // namespace game::synth
