#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class AlertText;
class Quest;

/// What the waves part of the battle scene takes from the rest of it.
struct WavesWiring {
    engine::Ref<Quest> quest;                 // closed when a wave is cleared
    engine::Ref<AlertText> alert;             // announces the waves
    engine::Ref<engine::Button> questButton;  // opens the quest screen; locked during countdowns
};

/// Builds the waves part of the battle scene: the path with its checkpoints, the spawn point,
/// the enemy templates of every difficulty, the wave spawner with its countdown display and the
/// admin's speech box, and the rewarded-video offer. Reads
/// data/board.json, data/enemies.json and data/waves.json (throws naming the file on a fault),
/// and expects the battle interface to be built already (its HUD and offer window).
void buildWaves(engine::Scene& scene, const WavesWiring& wiring);

}  // namespace game
