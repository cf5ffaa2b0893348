#include "game/battle/DataManager.h"

#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordKeys.h"
#include "game/state/Settings.h"

namespace game {

void DataManager::describe(engine::FieldVisitor& v) {
    v.value("RoundsPlayed", RoundsPlayed);
    v.value("MaxWave", MaxWave);
    v.value("MaxDamageToBoss", MaxDamageToBoss);
    v.action("Save", [this] { Save(); });
}

void DataManager::onCreate() {
    engine::SettingsStore& store = settings();
    const std::string difficulty = storedDifficulty();
    const RecordKeys keys = RecordKeys::forDifficulty(difficulty);
    RoundsPlayed = keys.roundsPlayed;
    MaxWave = keys.maxWave;
    MaxDamageToBoss = keys.maxDamageToBoss;
    if (store.hasKey(RoundsPlayed)) {
        PlayerStats::rounds = store.getInt(RoundsPlayed);
    } else {
        store.setInt(RoundsPlayed, 0);
        PlayerStats::rounds = 0;
    }
    if (!store.hasKey(MaxWave)) {
        store.setInt(MaxWave, 0);
    }
    if (!store.hasKey(MaxDamageToBoss)) {
        store.setInt(MaxDamageToBoss, 0);
    }
    BattleFlags::Difficulty = difficulty;
}

void DataManager::Save() {
    engine::SettingsStore& store = settings();
    store.setInt(RoundsPlayed, PlayerStats::rounds);
    if (store.getInt(MaxWave) < PlayerStats::Stage) {
        store.setInt(MaxWave, PlayerStats::Stage);
    }
}

}  // namespace game
