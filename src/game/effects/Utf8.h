#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Splits UTF-8 text into its characters (code points), so a Korean syllable is one character.
/// A broken byte sequence yields its bytes one at a time rather than failing.
inline std::vector<std::string> splitCharacters(std::string_view text) {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (i + length > text.size()) {
            length = 1;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace game
