#pragma once

#include <string_view>

namespace game {

/// Writes the records of a battle so that none is lost. The store keeps a write the file refuses
/// (a full disk, a failing drive) in memory and writes it again later; for a record the reason
/// also goes to stderr and the player is told. The game retries at every chance it has to
/// write: every few seconds of a battle, the start of every battle and title scene.
class RecordSaver {
public:
    /// Stores the value under `key`; when the file refuses it, says so on stderr and raises the
    /// failure notice.
    static void saveInt(std::string_view key, int value);
    static void saveFloat(std::string_view key, float value);

    /// The int `key` holds as the game sees it, kept values included (see storedCount).
    static int savedCount(std::string_view key);

    /// Writes the kept values again; what the file still refuses stays kept (and stderr hears
    /// why while a record is among them). True when nothing is left to write.
    static bool retry();

    /// True while some value has not reached the file.
    static bool hasUnsaved();

    /// True while a record's save waits for the file to take it.
    static bool recordsKept() { return recordsKept_; }

    /// True once after a record's save has failed since the last call: the player must be told.
    /// A retry that fails again is only reported on stderr.
    static bool takeFailureNotice();

    /// Forgets the notice and the kept records (a test starting afresh).
    static void reset();

private:
    static void afterSave(std::string_view key);

    static inline bool recordsKept_ = false;
    static inline bool failed_ = false;
};

}  // namespace game
