#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace game {

/// Writes the records of a battle so that none is lost. A write the store refuses (a full disk, a
/// failing drive) is kept, with the reason on stderr, and written again by the next retry(); the
/// game calls that at every chance it has to write: leaving the result screen, and the start of
/// every battle and title scene. Kept writes outlive scene changes.
class RecordSaver {
public:
    /// Stores the value under `key`, or keeps it for the next retry when the store refuses it.
    static void saveInt(std::string_view key, int value);
    static void saveFloat(std::string_view key, float value);

    /// The int `key` will hold once the kept writes are in: a kept value, else the stored count
    /// (see storedCount).
    static int savedCount(std::string_view key);

    /// Writes the kept values again, oldest first; what the store still refuses stays kept (and
    /// stderr hears why). True when nothing is left to write.
    static bool retry();

    /// True while some value has not reached the store.
    static bool hasUnsaved() { return !unsaved_.empty(); }

    /// True once after a save has failed since the last call: the player must be told. A retry
    /// that fails again is only reported on stderr.
    static bool takeFailureNotice();

    /// Forgets every kept write (a test starting afresh).
    static void reset();

private:
    static bool write(const engine::StoreEntry& entry);
    static void save(const engine::StoreEntry& entry);

    static inline std::vector<engine::StoreEntry> unsaved_;
    static inline bool failed_ = false;
};

}  // namespace game
