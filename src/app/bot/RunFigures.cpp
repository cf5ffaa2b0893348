/*
 * Works out the median of a list and writes seconds as minutes and seconds.
 */
#include "app/bot/RunFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::bot {

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    // Sorts the function's own copy; the caller's list keeps its order.
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2.0;
}

std::string minutesAndSeconds(double seconds) {
    const long whole = std::lround(seconds);
    char text[32];
    // 125.6 seconds round to 126 and give "2:06".
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace app::bot
