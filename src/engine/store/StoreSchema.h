#pragma once

#include <optional>
#include <stdexcept>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteConnection.h"

namespace engine {

/// An existing file cannot serve as the settings store; the message says why.
class DamagedStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An intact file that can be read but not written.
class ReadOnlyStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Checks, without writing anything, that the open file is a sound database whose settings
/// table, if it has one, has our columns and only well-formed rows. Throws DamagedStoreError if
/// not; SqliteError for failures that say nothing about the file (busy, out of memory).
void checkStoreFile(SqliteConnection& connection);

/// True for SQLite codes that mean the file itself is unusable (damaged, not a database, cannot
/// be opened, a format or schema SQLite cannot use), as opposed to a busy lock or a failing
/// disk. Meant for errors of our own queries on a file being checked.
bool isDamagedFileCode(int code);

/// Creates the settings table if the database has none yet.
void createSettingsTable(SqliteConnection& connection);

/// Statements on the settings table. Parameters: ?1 key, ?2 type code, ?3 stored value.
inline constexpr char kSelectEntrySql[] = "SELECT type, value FROM settings WHERE key = ?1";
inline constexpr char kSelectAllEntriesSql[] = "SELECT key, type, value FROM settings ORDER BY key";
inline constexpr char kWriteEntrySql[] =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

/// The type code stored in the table for `type`.
std::int64_t storedTypeCode(StoreType type);
/// A float is stored as the integer of its 32 bits, so it reads back bit-identical (NaN and -0.0
/// included, which a REAL column would not keep).
std::int64_t storedFloatBits(float value);

/// Decodes the type code at `typeColumn` and the value in the column after it; a string comes
/// back as valid UTF-8 (ill-formed bytes replaced by U+FFFD). Returns nothing for a row that does
/// not decode (cannot happen for rows the table's checks let in).
std::optional<StoreEntry> decodeStoredValue(const StatementRun& row, int typeColumn);

}  // namespace engine
