#pragma once

#include "engine/core/EngineDef.h"

namespace game {

/// What the game tells the engine about itself: the portrait canvas, 720 units wide and from
/// 1280 (9 : 16) to 1680 (9 : 21) tall; the name "tdgame", which names the player's folders; the
/// fonts that set English and Korean; and those folders as the user's system names them.
engine::EngineDef engineDefinition();

}  // namespace game
