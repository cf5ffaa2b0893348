#pragma once

#include <filesystem>
#include <string>

namespace game {

/// The identifiers of the five game-services leaderboards (data/leaderboards.json).
struct LeaderboardIds {
    std::string easy;
    std::string hard;
    std::string hell;
    std::string endlessSeason2;
    std::string endlessSeason1;  // receives no scores

    /// Reads them; throws std::runtime_error naming the file when one is missing or empty.
    static LeaderboardIds load(const std::filesystem::path& file);
    /// From the game's data folder, read once.
    static const LeaderboardIds& standard();
};

}  // namespace game
