#pragma once

#include "engine/core/Scene.h"

namespace game {

class Admob_Controller;

/// Binds the offer window's accept button to the rewarded video and builds the screen of our
/// own sponsored clip over the whole battle (logo, marching heroes, countdown, close button).
/// Expects the battle interface with its offer window and overlay canvas.
void buildOfferScreen(engine::Scene& scene, Admob_Controller& offer);

}  // namespace game
