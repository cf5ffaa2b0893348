/*
 * Turns a float into short text of at most seven significant digits. Special values return early;
 * the rest are printed in scientific form to find the exponent, then either that mantissa or a
 * second, fixed print is trimmed of its zeros.
 */
#include "game/battle/FloatFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

// Without a point the zeros are part of the number, so "1200000" is left alone; "2.000000" becomes
// "2".
void trimZeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) {
        return;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (!digits.empty() && digits.back() == '.') {
        digits.pop_back();
    }
}

}  // namespace

std::string formatGeneral(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0";
    }
    // Round to 7 significant digits first; the exponent of the rounded value picks the notation:
    // fixed for exponents -4 to 6, so 0.0001 stays fixed and 0.00005 becomes 5E-05.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(value));
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    if (exponent >= 7 || exponent < -4) {
        std::string mantissa(scientific, static_cast<size_t>(e - scientific));
        trimZeros(mantissa);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + tail;
    }
    char fixed[64];
    // Seven significant digits need 6 - exponent decimals: 1234.5 has exponent 3 and prints as
    // "1234.500" before trimming. Exponents here run from -4 to 6, so the precision is 10 to 0,
    // never negative.
    std::snprintf(fixed, sizeof fixed, "%.*f", 6 - exponent, static_cast<double>(value));
    std::string text = fixed;
    trimZeros(text);
    return text;
}

}  // namespace game
