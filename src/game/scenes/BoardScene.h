#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "game/scenes/BoardWindows.h"

namespace game {

class BuildManager;

/// The hero templates the summon and the merges copy, six per tier; the same index is the same
/// kind of hero in every tier.
struct HeroTemplateLists {
    std::vector<engine::Ref<engine::Object>> common;
    std::vector<engine::Ref<engine::Object>> rare;
    std::vector<engine::Ref<engine::Object>> super;
    std::vector<engine::Ref<engine::Object>> legendary;
};

/// What the board is built on.
struct BoardParts {
    engine::Object& buildManagerObject;  // already carries the alert banner
    engine::Object& nodeTiles;           // every child is a board tile with a renderer
    engine::Object& gameManagerObject;
    const BoardWindows& windows;
    HeroTemplateLists heroes;
};

/// Makes the tiles under `nodeTiles` board nodes (node, collider, node layer), puts the build
/// manager and the touch handling on `buildManagerObject`, the node panel and the slot machine on
/// their windows, and binds the panel and sell buttons. Tier shares and the selection tint come
/// from data/summon.json.
BuildManager& buildBoard(const BoardParts& parts);

}  // namespace game
