/*
 * Reports no screen position for a board node, whatever the arguments.
 */
#include "game/BoardProbe.h"

namespace game {

std::optional<engine::Vec2> boardNodeScreenPosition(const engine::Scene&, int) { return std::nullopt; }

}  // namespace game
