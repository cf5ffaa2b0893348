/*
 * Reads a note name from left to right as letter, optional accidental and octave, and throws
 * unless the whole text is used up.
 */
#include "game/audio/synth/Pitch.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace game::synth {

int midiOf(std::string_view name) {
    const auto bad = [name] {
        return std::invalid_argument("not a note name: \"" + std::string(name) + "\"");
    };
    if (name.empty()) {
        throw bad();
    }
    constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        throw bad();
    }
    int semitone = kSemitones[letter - 'A'];
    std::size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        // The result may leave 0 to 11 and still be right: Cb4 becomes 60 - 1 = 59, the same as
        // B3.
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    // A minus sign is accepted, so A-1 gives 12 * 0 + 9 = 9. Trailing text or an octave too large
    // for int throws.
    const auto [end, error] = std::from_chars(first, last, octave);
    if (error != std::errc() || end != last || first == last) {
        throw bad();
    }
    return 12 * (octave + 1) + semitone;
}

}  // namespace game::synth
