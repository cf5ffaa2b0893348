#pragma once

#include <string_view>

namespace game::synth {

/// The MIDI number of a note name such as "C4" (60), "F#3", "Bb2" or "A-1". Throws
/// std::invalid_argument naming the text when it is not a note.
int midiOf(std::string_view name);

}  // namespace game::synth
