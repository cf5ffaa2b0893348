#pragma once

#include <string>

namespace game {

/// The battle flags of GameManager that the whole battle reads: class-wide, so nobody needs a
/// reference to the battle controller. They outlive scene changes and are set again at every
/// battle start; the dump shows them in GameManager's section.
struct BattleFlags {
    static inline bool GameIsOver = false;
    static inline bool boxIsOpen = false;  // a modal window (quest, upgrade) holds the battle
    static inline bool skipSlotMachine = false;
    static inline std::string Difficulty;
    static inline float DPS = 0.0f;  // damage the damage-test enemy took: a total, not a rate
    static inline bool dpsDead = false;
};

}  // namespace game
