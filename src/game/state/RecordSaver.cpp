/*
 * Passes records to the settings store and keeps the refused ones in a class-wide list until a
 * retry gets them in. Saving drops a kept entry with the same key first, so the list holds at most
 * one entry per key. A failed save also raises a flag, which takeFailureNotice reads and clears.
 */
#include "game/state/RecordSaver.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "game/state/Settings.h"

namespace game {

bool RecordSaver::write(const engine::StoreEntry& entry) {
    // Only a runtime_error counts as a refusal; other exceptions reach the caller.
    try {
        if (entry.type == engine::StoreType::Float) {
            settings().setFloat(entry.key, entry.floatValue);
        } else {
            settings().setInt(entry.key, entry.intValue);
        }
        return true;
    } catch (const std::runtime_error& error) {
        std::cerr << "records: not saved, will try again: " << error.what() << '\n';
        return false;
    }
}

void RecordSaver::save(const engine::StoreEntry& entry) {
    // A newer value of a key replaces a kept one, which must not be written after it.
    const auto same = [&](const engine::StoreEntry& kept) { return kept.key == entry.key; };
    unsaved_.erase(std::remove_if(unsaved_.begin(), unsaved_.end(), same), unsaved_.end());
    if (!write(entry)) {
        unsaved_.push_back(entry);
        failed_ = true;
    }
}

void RecordSaver::saveInt(std::string_view key, int value) {
    engine::StoreEntry entry;
    entry.key = std::string(key);
    entry.type = engine::StoreType::Int;
    entry.intValue = value;
    save(entry);
}

void RecordSaver::saveFloat(std::string_view key, float value) {
    engine::StoreEntry entry;
    entry.key = std::string(key);
    entry.type = engine::StoreType::Float;
    entry.floatValue = value;
    save(entry);
}

// The kept entries are asked first because the store may still hold an older value: with 4 stored
// and 5 kept, the answer is 5.
int RecordSaver::savedCount(std::string_view key) {
    for (const engine::StoreEntry& kept : unsaved_) {
        if (kept.key == key && kept.type == engine::StoreType::Int) {
            return kept.intValue;
        }
    }
    return storedCount(key);
}

bool RecordSaver::retry() {
    // What fails again is gathered in a new list in the same order, so the list being walked does
    // not change under the loop.
    std::vector<engine::StoreEntry> still;
    for (const engine::StoreEntry& entry : unsaved_) {
        if (!write(entry)) {
            still.push_back(entry);
        }
    }
    unsaved_ = std::move(still);
    return unsaved_.empty();
}

bool RecordSaver::takeFailureNotice() {
    const bool failed = failed_;
    failed_ = false;
    return failed;
}

void RecordSaver::reset() {
    unsaved_.clear();
    failed_ = false;
}

}  // namespace game
