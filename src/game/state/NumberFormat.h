#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace game {

/// `value` rounded to a whole number (halves away from zero) with its digits grouped by
/// thousands: "1,235". The separator is the one of `culture`; a culture that groups no digits
/// (the plain "C" one) gets ",".
std::string formatN0(double value, const std::locale& culture);
/// The same in the device's culture.
std::string formatN0(double value);

/// A record as a leaderboard score: truncated toward zero, within the 64-bit range (not a number
/// gives 0).
std::int64_t toScore(float record);

}  // namespace game
