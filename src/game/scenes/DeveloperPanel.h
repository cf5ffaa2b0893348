#pragma once

#include "engine/core/Scene.h"

namespace game {

/// Builds the developer panel of the battle, hidden behind a small "DEV" button on the HUD:
/// sixteen buttons that select board nodes, four that drop test heroes and one for five-times
/// speed. Call it only when DeveloperMode::enabled(); expects the board to be built.
void buildDeveloperPanel(engine::Scene& scene);

}  // namespace game
