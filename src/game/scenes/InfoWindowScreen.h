#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class UnitInfoWindow;

/// Builds the hero information window on the battle HUD, closed, and binds the action bar's
/// information button to slide it in and out. `waveSpawnerObject` carries the wave spawner whose
/// enemy lists the window previews.
UnitInfoWindow& buildInfoWindow(engine::Scene& scene, engine::Button& infoButton,
                                engine::Object& waveSpawnerObject);

}  // namespace game
