#pragma once

#include <string>

namespace game {

/// The three per-difficulty record keys: the difficulty followed by "RoundsPlayed", "MaxWave" and
/// "MaxDamageToBoss". With no difficulty stored they are the plain keys.
struct RecordKeys {
    std::string roundsPlayed;
    std::string maxWave;
    std::string maxDamageToBoss;

    static RecordKeys forDifficulty(const std::string& difficulty) {
        return {difficulty + "RoundsPlayed", difficulty + "MaxWave",
                difficulty + "MaxDamageToBoss"};
    }
};

}  // namespace game
