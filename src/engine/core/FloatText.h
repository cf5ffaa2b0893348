#pragma once

#include <string>

namespace engine {

/// The shortest decimal text that reads back as the same 32-bit float ("0.1", "1e+30", "-0").
/// Not-a-number and the infinities read "nan", "inf" and "-inf".
std::string shortestFloatText(float value);

}  // namespace engine
