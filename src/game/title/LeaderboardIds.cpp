/*
 * Reads the leaderboard identifiers from a JSON object and checks each one before the struct
 * exists, so a caller gets either a full set or an exception.
 */
#include "game/title/LeaderboardIds.h"

#include <stdexcept>

#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

namespace {

std::string id(const nlohmann::json& data, const char* name, const std::filesystem::path& file) {
    const auto found = data.find(name);
    if (found == data.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw std::runtime_error(file.string() + ": \"" + name +
                                 "\" must name a leaderboard (a non-empty string)");
    }
    return found->get<std::string>();
}

}  // namespace

LeaderboardIds LeaderboardIds::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    if (!data.is_object()) {
        throw std::runtime_error(file.string() + ": must be an object of leaderboard identifiers");
    }
    // The values fill the members by position, so this order must follow the declaration, season 2
    // before season 1.
    return {id(data, "easy", file), id(data, "hard", file), id(data, "hell", file),
            id(data, "endlessSeason2", file), id(data, "endlessSeason1", file)};
}

const LeaderboardIds& LeaderboardIds::standard() {
    // If load throws, the static stays uninitialised and the next call tries the file again.
    static const LeaderboardIds ids = load(dataPath("leaderboards.json"));
    return ids;
}

}  // namespace game
