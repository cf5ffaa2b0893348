#include "game/state/GameData.h"

#include <cstdlib>

namespace game {

std::filesystem::path dataDirectory() {
    if (const char* overridden = std::getenv("TDGAME_DATA");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return TD_DATA_DIR;
}

}  // namespace game
