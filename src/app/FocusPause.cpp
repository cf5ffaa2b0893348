/*
 * Finds the scene's battle manager and calls its Pause unless something already holds the battle.
 */
#include "app/FocusPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/battle/GameManager.h"
#include "game/state/BattleFlags.h"

namespace app {

void pauseForFocusLoss(engine::Engine& engine) {
    if (!engine.hasScene()) {
        return;
    }
    for (game::GameManager* manager : engine.scene().findComponents<game::GameManager>()) {
        if (!manager->paused && !game::BattleFlags::GameIsOver && !game::BattleFlags::boxIsOpen) {
            manager->Pause();
        }
        // Leaves in the first pass, so only the first manager found counts.
        return;
    }
}

}  // namespace app
