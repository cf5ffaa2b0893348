/*
 * Turns numbers into grouped text for display and into whole scores. Grouping is done by hand on
 * the printed digits, so the culture supplies only the separator.
 */
#include "game/state/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

namespace {

const std::locale& deviceCulture() {
    static const std::locale culture = [] {
        try {
            // Throws when the environment names a locale the system lacks; the classic one then
            // serves for the whole run.
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return culture;
}

}  // namespace

std::string formatN0(double value, const std::locale& culture) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    char digits[400];
    // Rounding first matters: "%.0f" alone usually takes halves to even, giving 2 for 2.5 instead
    // of 3.
    std::snprintf(digits, sizeof digits, "%.0f", std::round(value));
    std::string text = digits;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        text.erase(0, 1);
    }
    // Without its sign, -0.4 (printed "-0") also ends here and shows as "0".
    if (text == "0") {
        return "0";
    }
    const auto& punct = std::use_facet<std::numpunct<char>>(culture);
    const bool grouped = !punct.grouping().empty() && punct.grouping()[0] > 0;
    const char separator = grouped ? punct.thousands_sep() : ',';
    std::string result;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        // For "1235" the separator goes in at i = 1, where three digits remain.
        if (i > 0 && (length - i) % 3 == 0) {
            result.push_back(separator);
        }
        result.push_back(text[i]);
    }
    return negative ? "-" + result : result;
}

std::string formatN0(double value) {
    return formatN0(value, deviceCulture());
}

std::int64_t toScore(float record) {
    if (std::isnan(record)) {
        return 0;
    }
    constexpr double kHighest = 9.2e18;  // just inside the 64-bit range
    const double truncated = std::trunc(static_cast<double>(record));
    // Converting a double beyond the 64-bit range is undefined, so it is clamped first.
    if (truncated >= kHighest) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (truncated <= -kHighest) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(truncated);
}

}  // namespace game
