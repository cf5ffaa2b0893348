#pragma once

#include <string>
#include <string_view>

namespace app {

/// `text` fit for one line of a terminal: control characters (a NUL byte, a line break, an
/// escape sequence's start) are written as \xNN, everything else stays as it is.
std::string printableText(std::string_view text);

}  // namespace app
