#include "game/waves/QuestBosses.h"

namespace game {

void startQuestDamageBuff(float) {}

}  // namespace game
