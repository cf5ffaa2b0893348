/*
 * Reads the summoning tuning from JSON, checking each value as it is read, and keeps one shared
 * copy for the game that is loaded on first use.
 */
#include "game/board/SummonSettings.h"
#include "game/state/DataFields.h"
#include "game/state/JsonFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/state/GameData.h"

namespace game {

SummonSettings SummonSettings::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    const DataPlace top(file);
    SummonSettings settings;
    settings.shares.common = readWholeNumber(data, "commonProbabililty", top, 0, 1000);
    settings.shares.rare = readWholeNumber(data, "rareProbabililty", top, 0, 1000);
    settings.shares.super = readWholeNumber(data, "superProbability", top, 0, 1000);
    const int total = settings.shares.common + settings.shares.rare + settings.shares.super;
    // Each share may be valid alone and the sum still too large. Shares of 750, 200 and 30 leave
    // 20 in 1000 for legendary; a sum of exactly 1000 passes and leaves it none.
    if (total > 1000) {
        top.fail("the three shares add up to " + std::to_string(total) + ", more than 1000");
    }
    const nlohmann::json& colour =
        readObject(data, "touchColor", top, "an object with r, g, b and a");
    const DataPlace place = top.member("touchColor");
    // One by one, so that the first missing channel is the one reported.
    settings.touchColor.r = readNumber(colour, "r", place, NumberRange::any());
    settings.touchColor.g = readNumber(colour, "g", place, NumberRange::any());
    settings.touchColor.b = readNumber(colour, "b", place, NumberRange::any());
    settings.touchColor.a = readNumber(colour, "a", place, NumberRange::any());
    return settings;
}

const SummonSettings& SummonSettings::standard() {
    // Loaded by the first call. If that load throws, the static stays uninitialised and the next
    // call tries again.
    static const SummonSettings settings = load(dataPath("summon.json"));
    return settings;
}

}  // namespace game
