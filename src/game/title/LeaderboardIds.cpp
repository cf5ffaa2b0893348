/*
 * Reads the five leaderboard identifiers from a JSON file and keeps one shared set for the running
 * game.
 */
#include "game/title/LeaderboardIds.h"

#include "game/state/DataFields.h"
#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

LeaderboardIds LeaderboardIds::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    const DataPlace top(file);
    // The values fill the struct by position, so this order must match its declaration, with
    // season 2 before season 1.
    return {readText(data, "easy", top), readText(data, "hard", top), readText(data, "hell", top),
            readText(data, "endlessSeason2", top), readText(data, "endlessSeason1", top)};
}

const LeaderboardIds& LeaderboardIds::standard() {
    // Loaded at the first call; if that throws, the next call tries again.
    static const LeaderboardIds ids = load(dataPath("leaderboards.json"));
    return ids;
}

}  // namespace game
