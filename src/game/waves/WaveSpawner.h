#pragma once

#include "engine/core/Component.h"

namespace game {

/// Runs the countdowns and the waves of a battle.
class WaveSpawner final : public engine::ComponentOf<WaveSpawner> {
public:
    static constexpr const char* kClassName = "WaveSpawner";

    /// The last wave of a finite difficulty has started.
    static inline bool lastRound = false;
    /// Bookkeeping only; no decision reads it.
    static inline int EnemiesAlive = 0;

    static void describeClassWide(engine::FieldVisitor& v) {
        v.value("lastRound", lastRound);
        v.value("EnemiesAlive", EnemiesAlive);
    }
};

}  // namespace game
