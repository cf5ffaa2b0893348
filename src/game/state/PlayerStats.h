#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// The battle counters. Class-wide, so every part of the battle reaches them without a
/// reference; they outlive scene changes and are set again at every battle start.
class PlayerStats final : public engine::ComponentOf<PlayerStats> {
public:
    static constexpr const char* kClassName = "PlayerStats";

    static inline int rounds = 0;  // battles ended in the current difficulty
    static inline int Money = 0;   // gold
    static inline int Lives = 0;
    static inline int Stage = 0;    // waves started in this battle
    static inline int Diamond = 0;  // the summon currency
    static inline std::string difficulty;

    int startMoney = 200;
    int startLives = 10;

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
};

}  // namespace game
