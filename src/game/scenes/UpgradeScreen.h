#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class Upgrade;

/// Fills the battle interface's hidden "UpgradeWindow" with the upgrade screen: a row per weapon
/// class with its level, its price and a buy button, the diamond exchange and a close button. It
/// adds the `Upgrade` component that runs the screen and binds `openButton` (the HUD's upgrade
/// button) to open and close it. Throws std::logic_error when the interface has no such window.
Upgrade& buildUpgradeScreen(engine::Scene& scene, engine::Button& openButton);

}  // namespace game
