#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Splits one script line into words: spaces separate words, a word in double quotes may hold
/// spaces, `#` outside quotes starts a comment. Returns an error text for an unclosed quote.
struct ScriptLine {
    std::vector<std::string> words;
    std::optional<std::string> error;

    static ScriptLine parse(std::string_view line);
};

}  // namespace app
