#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One character of UTF-8 text as it is read.
struct Utf8Character {
    size_t length = 1;       // bytes, 1 to 4
    char32_t codePoint = 0;  // for a broken byte: the byte's own value
    bool wellFormed = true;
};

/// Reads the character that starts at byte `at` of `text` (at < text.size()). A well-formed
/// character is the shortest encoding of a code point up to U+10FFFF that is not a surrogate;
/// any byte that starts no such sequence is read alone, as a character that is not well formed.
Utf8Character readUtf8(std::string_view text, size_t at);

/// Appends the UTF-8 bytes of `codePoint` (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

/// `text` cut into its characters as readUtf8 reads them: a Korean syllable is one character, a
/// broken byte is one of its own. The parts point into `text`.
std::vector<std::string_view> splitUtf8(std::string_view text);

/// The first `count` characters of `text` (all of it when it has fewer).
std::string_view firstUtf8Characters(std::string_view text, size_t count);

/// `text` without its last character (empty stays empty).
std::string_view withoutLastUtf8Character(std::string_view text);

// Text that leaves the game (the settings store, the state dump) must be valid UTF-8 whatever
// bytes came in: a script, a damaged store file, a cut input.

/// True if every character of `text` is well formed, as readUtf8 reads it.
bool isValidUtf8(std::string_view text);

/// `text` with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed part (as
/// the Unicode standard recommends: a cut-off character is one U+FFFD, a stray byte another);
/// valid text comes back unchanged.
std::string withValidUtf8(std::string_view text);

}  // namespace engine
