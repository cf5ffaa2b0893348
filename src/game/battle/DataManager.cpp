/*
 * Readies the records of the stored difficulty when a battle scene is created: it picks their
 * keys, gives missing ones a zero and loads the rounds count into PlayerStats, where Save later
 * reads it back.
 */
#include "game/battle/DataManager.h"

#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordKeys.h"
#include "game/state/RecordSaver.h"
#include "game/state/Settings.h"

namespace game {

void DataManager::describe(engine::FieldVisitor& v) {
    v.value("RoundsPlayed", RoundsPlayed);
    v.value("MaxWave", MaxWave);
    v.value("MaxDamageToBoss", MaxDamageToBoss);
    v.action("Save", [this] { Save(); });
}

void DataManager::onCreate() {
    // A battle start is a chance to write what an earlier save could not.
    RecordSaver::retry();
    engine::SettingsStore& store = settings();
    const std::string difficulty = storedDifficulty();
    const RecordKeys keys = RecordKeys::forDifficulty(difficulty);
    RoundsPlayed = keys.roundsPlayed;
    MaxWave = keys.maxWave;
    MaxDamageToBoss = keys.maxDamageToBoss;
    if (store.hasKey(RoundsPlayed)) {
        // Save writes PlayerStats::rounds as it stands, without comparing, so the count must start
        // from the stored one or a save would replace the old total with a smaller number.
        PlayerStats::rounds = RecordSaver::savedCount(RoundsPlayed);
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
    RecordSaver::saveInt(RoundsPlayed, PlayerStats::rounds);
    // Only a strictly higher stage is written: with 12 stored, Stage 12 changes nothing and Stage
    // 13 writes 13.
    if (RecordSaver::savedCount(MaxWave) < PlayerStats::Stage) {
        RecordSaver::saveInt(MaxWave, PlayerStats::Stage);
    }
}

}  // namespace game
