#include "game/effects/MomentSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

namespace {

// A number from 0 up; `atMostOne` for the alphas.
float readNumber(const nlohmann::json& data, const char* key, bool atMostOne = false) {
    const std::optional<float> value = data.contains(key) ? asFiniteFloat(data[key]) : std::nullopt;
    if (!value) {
        throw std::runtime_error(std::string(key) + " needs a number");
    }
    if (*value < 0.0f || (atMostOne && *value > 1.0f)) {
        throw std::runtime_error(std::string(key) + " must lie between 0 and " +
                                 (atMostOne ? "1" : "any larger number") + ", it is " +
                                 std::to_string(*value));
    }
    return *value;
}

}  // namespace

MomentSettings MomentSettings::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    MomentSettings settings;
    try {
        if (!data.is_object()) {
            throw std::runtime_error("needs an object at the top");
        }
        settings.signSeconds = readNumber(data, "signSeconds");
        settings.signFlightSeconds = readNumber(data, "signFlightSeconds");
        if (settings.signFlightSeconds > settings.signSeconds) {
            throw std::runtime_error("signFlightSeconds must not be longer than signSeconds");
        }
        settings.counterFlashSeconds = readNumber(data, "counterFlashSeconds");
        settings.screenFlashSeconds = readNumber(data, "screenFlashSeconds");
        settings.superFlashAlpha = readNumber(data, "superFlashAlpha", true);
        settings.legendaryFlashAlpha = readNumber(data, "legendaryFlashAlpha", true);
        settings.lifeFlashAlpha = readNumber(data, "lifeFlashAlpha", true);
        settings.burstSeconds = readNumber(data, "burstSeconds");
        const nlohmann::json* sizes =
            data.contains("summonBurstSizes") ? &data["summonBurstSizes"] : nullptr;
        if (sizes == nullptr || !sizes->is_array() || sizes->size() != 4) {
            throw std::runtime_error("summonBurstSizes needs four numbers, one per tier");
        }
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<float> size = asFiniteFloat((*sizes)[i]);
            if (!size || *size < 0.0f) {
                throw std::runtime_error("summonBurstSizes[" + std::to_string(i) +
                                         "] needs a number from 0 up");
            }
            settings.summonBurstSizes[i] = *size;
        }
        settings.mergeBurstSize = readNumber(data, "mergeBurstSize");
        settings.pathEndFlashSize = readNumber(data, "pathEndFlashSize");
        settings.landingGlowSeconds = readNumber(data, "landingGlowSeconds");
        settings.bigHitDamage = readNumber(data, "bigHitDamage");
        settings.shakeSeconds = readNumber(data, "shakeSeconds");
        settings.shakePixels = readNumber(data, "shakePixels");
        settings.nearEndDistance = readNumber(data, "nearEndDistance");
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    return settings;
}

const MomentSettings& MomentSettings::standard() {
    static const MomentSettings settings = load(dataPath("moments.json"));
    return settings;
}

}  // namespace game
