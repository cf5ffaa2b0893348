/*
 * Forwards a damage buff to Quest::instance when there is one.
 */
#include "game/waves/QuestBosses.h"

#include "game/progression/Quest.h"

namespace game {

void startQuestDamageBuff(float seconds) {
    if (Quest::instance) {
        Quest::instance->damageBuff(seconds);
    }
}

}  // namespace game
