/*
 * Going through text keeps extra digits out of the dump: 0.1f is written as 0.1, where a direct
 * cast to double would give 0.10000000149011612.
 */
#include "game/dump/JsonValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {

nlohmann::ordered_json jsonFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) {
        return static_cast<double>(value);
    }
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

}  // namespace game
