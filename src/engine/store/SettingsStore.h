#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The type a value was last written with. A read with another type's accessor gives that
/// type's default, never a conversion.
enum class StoreType { Int, Float, String };

/// "int", "float" or "string".
std::string_view storeTypeName(StoreType type);

/// One key and its value; only the field matching `type` is meaningful, the others hold their
/// defaults.
struct StoreEntry {
    std::string key;
    StoreType type = StoreType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

/// Persistent key-value store for everything the game keeps between runs: each string key holds
/// a 32-bit int, a 32-bit float or a UTF-8 string, backed by one SQLite file.
///
/// Every write is committed and synced to disk before the call returns, so a process killed
/// right after a write keeps it. Floats read back bit for bit as written. Keys are never deleted.
/// Keys and values are arbitrary text: quotes or SQL in them are just characters. Keys and
/// strings are always valid UTF-8: ill-formed bytes, written or found in the file, read as
/// U+FFFD.
///
/// A write never fails for the caller: one the file refuses (a full disk, a failing drive) is
/// kept in memory, where every read sees it at once, and written again with the next write and
/// by retryUnsaved() until the file takes it (hasUnsaved() and unsavedReason() say so meanwhile).
/// Reads throw std::runtime_error only if SQLite itself fails (file damaged while open); a
/// missing key is not an error. Use a store from one thread at a time.
class SettingsStore {
public:
    /// Opens the store at `file`, creating it and its folder if missing.
    ///
    /// An existing file that is damaged, not a database, holds a settings table of another shape
    /// or rows we could not have written, or cannot be read, is salvaged row by row: every entry
    /// that still reads cleanly is kept. The file is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>"
    /// (with "-1", "-2", ... added if that name is taken, and its "-wal"/"-shm"/"-journal"
    /// companions moved along), a new store holding the kept entries is started at `file`, and
    /// one line naming both paths and how many values were kept goes to `errors`. The damaged
    /// file is never written to or overwritten. A database of another program (tables, indexes,
    /// views or triggers besides ours) is not ours: it is moved aside the same way.
    ///
    /// An intact file that can be read but not written (its permissions, its folder, a read-only
    /// disk) is read once and never touched: the store holds its values, takes writes in memory
    /// for this run only, isReadOnly() is true, and one line saying that records will not be
    /// saved goes to `errors`.
    ///
    /// Throws std::runtime_error with a clear message only if no usable store can be made at
    /// `file`: no file name, the folder cannot be created or written for a new store, the path is
    /// a directory or a loop of symbolic links, or a damaged file cannot be moved aside.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file,
                                               std::ostream& errors);

    /// A fresh store that lives in memory and is thrown away at destruction.
    static std::unique_ptr<SettingsStore> openInMemory();

    /// The store file an app keeps in its data folder.
    static std::filesystem::path fileIn(const std::filesystem::path& dataFolder) {
        return dataFolder / "settings.db";
    }

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// True if the key has ever been written, with any type.
    bool hasKey(std::string_view key) const;

    /// The type `key` was last written with, or nothing if it is missing.
    std::optional<StoreType> typeOf(std::string_view key) const;

    /// The value under `key`, or 0 / 0.0f / "" if the key is missing or was last written with
    /// another type.
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    /// Stores the value under `key`, replacing both the old value and its type. Durable on return
    /// unless the file refuses it; then it is kept (see hasUnsaved()).
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// Every entry, sorted by key (byte order).
    std::vector<StoreEntry> entries() const;

    /// True when the file could only be read (see open()): values written now last until the
    /// store is closed and never reach the file. The player should be told that records will not
    /// be saved.
    bool isReadOnly() const;

    /// True while some written value has not reached the file: it lives in memory only.
    bool hasUnsaved() const;

    /// Why the last try to write the kept values failed ("cannot write settings key "Promo":
    /// disk I/O error"); empty while nothing is kept.
    const std::string& unsavedReason() const;

    /// Writes the kept values again, all in one transaction. True when nothing is left kept.
    bool retryUnsaved();

    /// While `reason` is not empty, every write to the file fails as on a full disk, with
    /// `reason` as SQLite's part of the message: the values are kept as on any refused write. An
    /// empty reason lets writes through again. For tests of lost saves.
    void failWritesForTesting(std::string reason);

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);

    static std::unique_ptr<SettingsStore> openDamaged(
        const std::filesystem::path& file, const std::string& damage,
        const std::vector<std::filesystem::path>& companionsBefore, std::ostream& errors);
    static std::unique_ptr<SettingsStore> openReadOnly(const std::filesystem::path& file,
                                                       const std::string& reason, bool canMoveAside,
                                                       std::ostream& errors);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
