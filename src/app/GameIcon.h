#pragma once

#include <cstdint>
#include <vector>

namespace app {

/// The game's icon, drawn in code: a gold diamond (the summon currency) on a dark rounded
/// square. `size` × `size` RGBA pixels, rows from the top. dist/tdgame.svg draws the same.
std::vector<uint8_t> drawGameIcon(int size);

}  // namespace app
