#pragma once

#include <string>

namespace game {

/// A 32-bit float in the general number format the result screen uses: at most 7 significant
/// digits, trailing zeros dropped, and exponent notation ("1.234568E+07") from 10 000 000 on
/// and below 0.0001.
std::string formatGeneral(float value);

}  // namespace game
