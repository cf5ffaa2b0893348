#include "engine/core/FloatText.h"

#include <charconv>

namespace engine {

std::string shortestFloatText(float value) {
    char text[32];  // the longest shortest float, "-1.17549435e-38", has 15 characters
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace engine
