#pragma once

#include "engine/core/Scene.h"
#include "game/scenes/UiKit.h"

namespace game {

class Tutorial;

/// Fills the battle's help window: its page counter, picture frame, title, description, the
/// Previous, Next and close buttons, and one picture per page of data/help.json, each a small set
/// of the game's own models (heroes, tiles, enemies) with a camera that draws it into the frame.
/// Throws std::runtime_error naming the data file when it is broken.
Tutorial& buildHelpWindow(engine::Scene& scene, UiKit& kit, engine::Object& window,
                          engine::Object& pauseScreen);

}  // namespace game
