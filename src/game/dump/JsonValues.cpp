/*
 * Turns a float into a short JSON number, 0.1f giving 0.1 and not 0.10000000149.
 */
#include "game/dump/JsonValues.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/FloatText.h"

namespace game {

nlohmann::ordered_json jsonFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return std::strtod(engine::shortestFloatText(value).c_str(), nullptr);
}

}  // namespace game
