/*
 * Fills the shared static path from its children, dropping earlier entries first.
 */
#include "game/waves/EnemyCheckpoint.h"

namespace game {

void EnemyCheckpoint::onCreate() {
    checkpoints.clear();
    for (engine::Object* child : object().children()) {
        checkpoints.emplace_back(child);
    }
}

}  // namespace game
