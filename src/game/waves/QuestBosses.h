#pragma once

#include <string_view>

namespace game {

/// Scene-object names of the three quest bosses.
inline constexpr const char* kEasyBossQuest = "EasyBossQuest";
inline constexpr const char* kNormalBossQuest = "NormalBossQuest";
inline constexpr const char* kHardBossQuest = "HardBossQuest";

inline bool isQuestBoss(const std::string_view name) {
    return name == kEasyBossQuest || name == kNormalBossQuest || name == kHardBossQuest;
}

/// Starts the quests' damage buff for `seconds` of game time, when a quest screen is live.
void startQuestDamageBuff(float seconds);

}  // namespace game
