/*
 * Loads the tier shares and the touch colour from JSON and refuses a file with a missing or
 * unusable value. The small readers throw errors that name the key, and load puts the file name in
 * front of them. Callers get either a fully filled SummonSettings or an exception, and standard()
 * keeps one loaded copy for the whole run.
 */
#include "game/board/SummonSettings.h"
#include "game/state/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/state/GameData.h"

namespace game {

namespace {

// A value written as 75.0 is refused too, since JSON numbers with a fraction part don't count as
// integers. The range is checked on the 64-bit value, before the cast to int could cut it.
int readShare(const nlohmann::json& data, const char* key) {
    if (!data.contains(key) || !data[key].is_number_integer()) {
        throw std::runtime_error(std::string(key) + " needs a whole number");
    }
    const long long value = data[key].get<long long>();
    if (value < 0 || value > 1000) {
        throw std::runtime_error(std::string(key) + " must lie between 0 and 1000, it is " +
                                 std::to_string(value));
    }
    return static_cast<int>(value);
}

// A missing channel and one that asFiniteFloat turns down end in the same error; no range is
// imposed on the number.
float readChannel(const nlohmann::json& color, const char* channel) {
    const std::optional<float> value =
        color.contains(channel) ? asFiniteFloat(color[channel]) : std::nullopt;
    if (!value) {
        throw std::runtime_error(std::string("touchColor needs a number ") + channel);
    }
    return *value;
}

}  // namespace

SummonSettings SummonSettings::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    const nlohmann::json data = readJsonFile(file);
    SummonSettings settings;
    try {
        if (!data.is_object()) {
            throw std::runtime_error("needs an object at the top");
        }
        settings.shares.common = readShare(data, "commonProbabililty");
        settings.shares.rare = readShare(data, "rareProbabililty");
        settings.shares.super = readShare(data, "superProbability");
        const int total = settings.shares.common + settings.shares.rare + settings.shares.super;
        // A total of exactly 1000, such as 700 + 200 + 100, passes and leaves legendary no share.
        if (total > 1000) {
            throw std::runtime_error("the three shares add up to " + std::to_string(total) +
                                     ", more than 1000");
        }
        if (!data.contains("touchColor") || !data["touchColor"].is_object()) {
            throw std::runtime_error("touchColor needs an object with r, g, b and a");
        }
        const nlohmann::json& color = data["touchColor"];
        // One by one, so that the first missing channel is the one reported.
        settings.touchColor.r = readChannel(color, "r");
        settings.touchColor.g = readChannel(color, "g");
        settings.touchColor.b = readChannel(color, "b");
        settings.touchColor.a = readChannel(color, "a");
    } catch (const std::runtime_error& error) {
        // readJsonFile runs before the try block, so its own errors don't get this prefix.
        throw std::runtime_error(name + ": " + error.what());
    }
    return settings;
}

const SummonSettings& SummonSettings::standard() {
    // The file is read at the first call; if load throws, nothing is kept and the next call tries
    // again.
    static const SummonSettings settings = load(dataPath("summon.json"));
    return settings;
}

}  // namespace game
