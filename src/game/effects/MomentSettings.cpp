/*
 * Fills a MomentSettings from a JSON file and holds the one copy the game shares. Each value
 * passes a range check as it is read, so code that uses the settings does not check them again. A
 * bad file ends the load with an exception, and no half-filled settings are returned.
 */
#include "game/effects/MomentSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/state/DataFields.h"
#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

MomentSettings MomentSettings::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    const DataPlace top(file);
    const NumberRange fromZero = NumberRange::from(0);
    const NumberRange alpha = NumberRange::from(0, 1);
    MomentSettings settings;
    settings.signSeconds = readNumber(data, "signSeconds", top, fromZero);
    settings.signFlightSeconds = readNumber(data, "signFlightSeconds", top, fromZero);
    // Needs both times read first. The flight is the last part of the sign's life, so equal times
    // pass and the sign flies from its start, while a flight of 1.2 in a life of 1.0 is refused.
    if (settings.signFlightSeconds > settings.signSeconds) {
        top.fail("signFlightSeconds", "must not be longer than \"signSeconds\"");
    }
    settings.counterFlashSeconds = readNumber(data, "counterFlashSeconds", top, fromZero);
    settings.screenFlashSeconds = readNumber(data, "screenFlashSeconds", top, fromZero);
    settings.superFlashAlpha = readNumber(data, "superFlashAlpha", top, alpha);
    settings.legendaryFlashAlpha = readNumber(data, "legendaryFlashAlpha", top, alpha);
    settings.lifeFlashAlpha = readNumber(data, "lifeFlashAlpha", top, alpha);
    settings.burstSeconds = readNumber(data, "burstSeconds", top, fromZero);
    // The length is fixed at 4 to match the array in the header, as the loop below indexes both
    // without a check. `sizes` refers into `data`, which must outlive it.
    const nlohmann::json& sizes =
        readList(data, "summonBurstSizes", top, "four numbers, one per tier", 4, 4);
    for (size_t i = 0; i < 4; ++i) {
        settings.summonBurstSizes[i] =
            checkNumber(sizes[i], "", top.item("summonBurstSizes", i), fromZero);
    }
    settings.mergeBurstSize = readNumber(data, "mergeBurstSize", top, fromZero);
    settings.pathEndFlashSize = readNumber(data, "pathEndFlashSize", top, fromZero);
    settings.landingGlowSeconds = readNumber(data, "landingGlowSeconds", top, fromZero);
    settings.bigHitDamage = readNumber(data, "bigHitDamage", top, fromZero);
    // Zero turns the shake off: HitFeedback copies this into `shakeLeft` and moves a number only
    // while that is above zero.
    settings.shakeSeconds = readNumber(data, "shakeSeconds", top, fromZero);
    settings.shakePixels = readNumber(data, "shakePixels", top, fromZero);
    settings.nearEndDistance = readNumber(data, "nearEndDistance", top, fromZero);
    return settings;
}

const MomentSettings& MomentSettings::standard() {
    // Loaded on the first call. If the load throws, the static stays unset and the next call tries
    // again.
    static const MomentSettings settings = load(dataPath("moments.json"));
    return settings;
}

}  // namespace game
