#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/waves/WaveContent.h"

namespace game {

/// The body plans an enemy kind can be built on (a look's "model"): each a low-poly figure of
/// a few parts in the kind's colour and accent, readable from above at a glance.
const std::vector<std::string>& enemyModelNames();

/// The mesh of an enemy kind: its body plan at `look.size` world units, centred on the origin,
/// facing +z. Vertex colours are divided by `materialShade` channel by channel, so that a
/// material of that colour shows the designer's colours as written.
std::shared_ptr<const engine::Mesh> makeEnemyModel(const std::string& name, const EnemyLook& look,
                                                   engine::Color materialShade);

}  // namespace game
