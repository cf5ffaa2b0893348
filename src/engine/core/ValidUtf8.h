#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text that leaves the game (the settings store, the state dump) must be valid UTF-8 whatever
// bytes came in: a script, a damaged store file, a cut input. These two are the whole check.

/// True if `text` is well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates
/// or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

/// `text` with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed part (as
/// the Unicode standard recommends); valid text comes back unchanged.
std::string withValidUtf8(std::string_view text);

}  // namespace engine
