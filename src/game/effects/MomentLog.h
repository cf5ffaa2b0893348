#pragma once

#include <string>

#include "engine/core/Journal.h"

namespace game {

/// Writes what a moment showed into the log the headless dump reads ("moment: fanfare"), without
/// echoing it to standard error as diagnostic lines are in a window.
inline void noteMoment(const std::string& what) {
    engine::Journal::record("log", {"moment: " + what});
}

}  // namespace game
