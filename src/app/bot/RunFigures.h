#pragma once

#include <string>
#include <vector>

namespace app::bot {

/// The middle value of `values`; with an even count, the mean of the middle two; 0 when empty.
double median(std::vector<double> values);

/// Game seconds as "M:SS", rounded to the second.
std::string minutesAndSeconds(double seconds);

}  // namespace app::bot
