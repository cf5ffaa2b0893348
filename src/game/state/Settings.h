#pragma once

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace game {

/// The settings store of the running game (difficulty, records, volumes, language, ...).
inline engine::SettingsStore& settings() {
    return engine::Engine::current().store();
}

/// The stored difficulty: "Easy", "Hard", "Hell", "Inf", or whatever else was stored.
inline std::string storedDifficulty() {
    return settings().getString("Difficulty");
}

}  // namespace game
