/*
 * Passes records to the shared settings store and tracks refused writes in two flags: one holds
 * until a retry writes everything, the other until the notice is taken once.
 */
#include "game/state/RecordSaver.h"

#include <iostream>

#include "game/state/Settings.h"

namespace game {

void RecordSaver::afterSave(std::string_view) {
    engine::SettingsStore& store = settings();
    if (store.hasUnsaved()) {
        std::cerr << "records: not saved, will try again: " << store.unsavedReason() << '\n';
        recordsKept_ = true;
        failed_ = true;
    }
}

void RecordSaver::saveInt(std::string_view key, int value) {
    settings().setInt(key, value);
    afterSave(key);
}

void RecordSaver::saveFloat(std::string_view key, float value) {
    settings().setFloat(key, value);
    afterSave(key);
}

int RecordSaver::savedCount(std::string_view key) {
    return storedCount(key);
}

bool RecordSaver::retry() {
    engine::SettingsStore& store = settings();
    // The flag clears only when the store has nothing left to write.
    if (store.retryUnsaved()) {
        recordsKept_ = false;
        return true;
    }
    // Stays quiet when no record's save has failed, though other settings may still wait.
    if (recordsKept_) {
        std::cerr << "records: not saved, will try again: " << store.unsavedReason() << '\n';
    }
    return false;
}

bool RecordSaver::hasUnsaved() {
    return settings().hasUnsaved();
}

bool RecordSaver::takeFailureNotice() {
    // Reading clears the notice, so one failure is told once.
    const bool failed = failed_;
    failed_ = false;
    return failed;
}

void RecordSaver::reset() {
    recordsKept_ = false;
    failed_ = false;
}

}  // namespace game
