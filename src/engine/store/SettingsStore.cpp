#include "engine/store/SettingsStore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Utf8.h"
#include "engine/store/DamagedStoreFile.h"
#include "engine/store/SqliteConnection.h"
#include "engine/store/StoreSalvage.h"
#include "engine/store/StoreSchema.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;

std::string quoted(const std::filesystem::path& path) {
    return '"' + path.string() + '"';
}

// Run on file and in-memory connections alike, before any query. A locked database is retried for
// up to 5000 ms before SQLite reports it busy, and SQL stored in an opened file's schema may not
// call functions that are not marked harmless.
void harden(SqliteConnection& connection) {
    sqlite3_busy_timeout(connection.get(), kBusyTimeoutMs);
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// Each write is its own autocommitted transaction; with synchronous=FULL SQLite syncs the
// write-ahead log (or the rollback journal and database) before the commit returns.
void makeWritesDurable(SqliteConnection& connection) {
    if (connection.queryText("PRAGMA journal_mode = WAL") != "wal") {
        // No shared memory on this file system; a rollback journal is just as safe, only slower.
        connection.queryText("PRAGMA journal_mode = DELETE");
    }
    connection.execute("PRAGMA synchronous = FULL");
}

// A disk that refuses writes (full, failing, a file size limit) while the file itself is fine.
bool isWriteFailureCode(int code) {
    return code == SQLITE_IOERR || code == SQLITE_FULL;
}

std::unique_ptr<SqliteConnection> openWritableStoreFile(const std::filesystem::path& file);

// The store file opened for reading and writing; a file the disk will not let us write at all
// is a ReadOnlyStoreError, played like one we may not write.
std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file) {
    try {
        return openWritableStoreFile(file);
    } catch (const SqliteError& error) {
        if (isWriteFailureCode(error.code())) {
            throw ReadOnlyStoreError("the disk refuses writes: " + error.reason());
        }
        throw;
    }
}

std::unique_ptr<SqliteConnection> openWritableStoreFile(const std::filesystem::path& file) {
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = std::make_unique<SqliteConnection>(file.string());
        harden(*connection);
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_CANTOPEN || error.code() == SQLITE_PERM) {
            throw DamagedStoreError(error.reason());
        }
        throw;
    }
    // Until the file has passed its checks, closing must not checkpoint a write-ahead log into
    // it: a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    checkStoreFile(*connection);
    if (connection->isReadOnly()) {
        throw ReadOnlyStoreError("the file cannot be opened for writing");
    }
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    try {
        makeWritesDurable(*connection);
        createSettingsTable(*connection);
        // Our own statements must compile against the file's schema: one that SQLite cannot
        // use ("unsupported file format") counts as damage, not as a reason to stop the game.
        for (const char* sql : {kSelectEntrySql, kSelectAllEntriesSql, kWriteEntrySql}) {
            Statement check(connection->get(), sql);
        }
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB ||
            error.code() == SQLITE_ERROR) {
            throw DamagedStoreError(error.reason());
        }
        throw;
    }
    return connection;
}

// A connection that only reads `file`: with locks when SQLite can make its shared-memory file,
// else as the bytes lie (a folder we may not write).
std::unique_ptr<SqliteConnection> openForReading(const std::filesystem::path& file) {
    for (const auto mode : {SqliteConnection::Mode::ReadOnly, SqliteConnection::Mode::Immutable}) {
        try {
            auto connection = std::make_unique<SqliteConnection>(file.string(), mode);
            harden(*connection);
            // Opening alone does not read the file; this query makes SQLite load the header and
            // schema, so a failure shows up here, while the other mode can still be tried.
            connection->queryText("SELECT count(*) FROM sqlite_master");
            return connection;
        } catch (const SqliteError& error) {
            // A failure in ReadOnly mode is dropped and the loop goes on to Immutable; only the
            // failure of that last mode is reported.
            if (mode == SqliteConnection::Mode::Immutable) {
                if (isDamagedFileCode(error.code())) {
                    throw DamagedStoreError(error.reason());
                }
                throw;
            }
        }
    }
    // Not reached: the Immutable pass either returns a connection or throws, so callers do not get
    // a null pointer from here.
    return nullptr;
}

// Everything that can still be read from the file at `file`, or nothing if it cannot be opened.
std::vector<StoreEntry> salvageFile(const std::filesystem::path& file) {
    try {
        auto connection = openForReading(file);
        return connection ? salvageEntries(*connection) : std::vector<StoreEntry>();
    } catch (const std::runtime_error&) {
        return {};
    }
}

// Ends the message of openDamaged: 0 gives "started an empty store", 3 gives "started a new store
// with the 3 values that still read cleanly".
std::string valuesKept(std::size_t count) {
    if (count == 0) {
        return "started an empty store";
    }
    return "started a new store with the " + std::to_string(count) +
           (count == 1 ? " value" : " values") + " that still read cleanly";
}

// Keys and strings are stored as valid UTF-8; text that is not is bound with its ill-formed
// bytes replaced, so the same bytes always find the same entry.
class ValidText {
public:
    explicit ValidText(std::string_view text) : view_(text) {
        if (!isValidUtf8(text)) {
            // The repaired text lives in this object, so view() must be used while the object
            // exists. A temporary inside a bindText call is enough, as bindText has SQLite copy
            // the bytes.
            copy_ = withValidUtf8(text);
            view_ = copy_;
        }
    }
    std::string_view view() const { return view_; }

private:
    std::string copy_;
    std::string_view view_;
};

}  // namespace

std::string_view storeTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "int";
}

struct SettingsStore::Impl {
    // Members are initialized in the order of their declaration, so the connection has to stay
    // declared ahead of the statements that are prepared on it here. The last argument marks them
    // as long-lived, since they are reused for the life of the store.
    explicit Impl(std::unique_ptr<SqliteConnection> openConnection)
        : connection(std::move(openConnection)),
          selectEntry(connection->get(), kSelectEntrySql, true),
          selectAll(connection->get(), kSelectAllEntriesSql, true),
          writeEntry(connection->get(), kWriteEntrySql, true) {}

    // Shared by typeOf and the typed getters, which use only the type and value of the result. The
    // StatementRun resets selectEntry when it ends, so the next lookup can bind it afresh.
    std::optional<StoreEntry> find(std::string_view key) const {
        StatementRun run(selectEntry);
        run.bindText(1, ValidText(key).view());
        if (!run.step()) {
            return std::nullopt;
        }
        return decodeStoredValue(run, 0);
    }

    // Binds the key, type and value of `entry` and runs the write statement.
    void writeToFile(const StoreEntry& entry) {
        StatementRun run(writeEntry);
        run.bindText(1, ValidText(entry.key).view());
        run.bindInt64(2, storedTypeCode(entry.type));
        switch (entry.type) {
            case StoreType::Int:
                run.bindInt64(3, entry.intValue);
                break;
            case StoreType::Float:
                run.bindInt64(3, storedFloatBits(entry.floatValue));
                break;
            case StoreType::String:
                run.bindText(3, ValidText(entry.stringValue).view());
                break;
        }
        run.run();
    }

    // Writes every entry in one transaction: all of them are stored, or none. Throws what SQLite
    // (or failWritesForTesting) reports.
    void writeAll(const std::vector<StoreEntry>& entries) {
        if (!failingWrites.empty()) {
            throw std::runtime_error(failingWrites);
        }
        if (entries.size() == 1) {
            writeToFile(entries.front());  // its own autocommitted transaction
            return;
        }
        connection->execute("BEGIN IMMEDIATE");
        try {
            for (const StoreEntry& entry : entries) {
                writeToFile(entry);
            }
            connection->execute("COMMIT");
        } catch (...) {
            sqlite3_exec(connection->get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Takes `entry` as the key's newest value and writes every kept value with it.
    void write(StoreEntry entry) {
        const std::string key = entry.key;
        unsaved.insert_or_assign(key, std::move(entry));
        writeUnsaved(key);
    }

    // Writes the kept values in one transaction; what the file refuses stays kept, and the
    // reason names `key` (the key being written, or the first kept one on a retry).
    bool writeUnsaved(const std::string& key) {
        if (unsaved.empty()) {
            return true;
        }
        std::vector<StoreEntry> pending;
        pending.reserve(unsaved.size());
        for (const auto& [name, entry] : unsaved) {
            pending.push_back(entry);
        }
        try {
            writeAll(pending);
        } catch (const std::runtime_error& error) {
            unsavedReason =
                "cannot write settings key \"" + withValidUtf8(key) + "\": " + error.what();
            return false;
        }
        unsaved.clear();
        unsavedReason.clear();
        return true;
    }

    // The value under `key` as the game sees it: a kept value, else the file's.
    std::optional<StoreEntry> current(std::string_view key) const {
        if (!unsaved.empty()) {
            if (const auto kept = unsaved.find(ValidText(key).view()); kept != unsaved.end()) {
                return kept->second;
            }
        }
        return find(key);
    }

    // Statements are declared after the connection so they are finalized before it closes.
    std::unique_ptr<SqliteConnection> connection;
    Statement selectEntry;
    Statement selectAll;
    Statement writeEntry;
    bool readOnly = false;
    std::string failingWrites;  // see failWritesForTesting
    // Values the file refused, by key (their newest value only), and why.
    std::map<std::string, StoreEntry, std::less<>> unsaved;
    std::string unsavedReason;
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file,
                                                   std::ostream& errors) {
    if (file.empty()) {
        throw std::runtime_error("cannot open the settings store: no file name given");
    }
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file is also reported through `error`, but it is the normal case of a new store
    // and must go on.
    if (error && error != std::errc::no_such_file_or_directory) {
        // A loop of symbolic links, a folder on the way that cannot be searched, ...
        throw std::runtime_error("cannot open the settings store " + quoted(file) + ": " +
                                 error.message());
    }
    const bool existed = std::filesystem::exists(status);
    if (existed && !std::filesystem::is_regular_file(status)) {
        throw std::runtime_error("cannot open the settings store " + quoted(file) +
                                 ": the path exists but is not a regular file");
    }
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw std::runtime_error("cannot create the folder " + quoted(folder) +
                                     " for the settings store: " + error.message());
        }
    }
    // SQLite needs to create its log next to the file; saying so now beats a failed first write.
    const std::filesystem::path folderToWrite = folder.empty() ? "." : folder;
    if (access(folderToWrite.c_str(), W_OK | X_OK) != 0) {
        const std::string reason = "the folder " + quoted(folderToWrite) + " is not writable (" +
                                   std::strerror(errno) + ")";
        // Without an existing file there is nothing to read, so a folder that cannot be written is
        // fatal only then.
        if (!existed) {
            throw std::runtime_error("cannot open the settings store " + quoted(file) + ": " +
                                     reason);
        }
        // The false says that the file cannot be moved aside, because a rename needs write access
        // to the folder.
        return openReadOnly(file, reason, false, errors);
    }
    if (existed && access(file.c_str(), W_OK) != 0) {
        return openReadOnly(file,
                            std::string("the file is not writable (") + std::strerror(errno) + ")",
                            true, errors);
    }

    try {
        // Taken before SQLite opens the file, as opening can create companions. If only "-wal" was
        // there and "-shm" appears, the cleanup below deletes "-shm" and keeps "-wal", which may
        // hold data of the store.
        const auto companionsBefore = existingStoreCompanions(file);
        try {
            // The constructor is private, so std::make_unique cannot call it.
            return std::unique_ptr<SettingsStore>(
                new SettingsStore(std::make_unique<Impl>(openStoreFile(file))));
        } catch (const ReadOnlyStoreError& readOnly) {
            removeCompanionsExcept(file, companionsBefore);
            return openReadOnly(file, readOnly.what(), true, errors);
        } catch (const DamagedStoreError& damage) {
            // A file that was not there before has nothing to salvage. The outer handler catches
            // this exception and adds the path to its message.
            if (!existed) {
                throw std::runtime_error(damage.what());
            }
            removeCompanionsExcept(file, companionsBefore);
            return openDamaged(file, damage.what(), companionsBefore, errors);
        }
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error("cannot open the settings store " + quoted(file) + ": " +
                                 failure.what());
    }
}

std::unique_ptr<SettingsStore> SettingsStore::openDamaged(
    const std::filesystem::path& file, const std::string& damage,
    const std::vector<std::filesystem::path>& companionsBefore, std::ostream& errors) {
    const std::vector<StoreEntry> kept = salvageFile(file);
    removeCompanionsExcept(file, companionsBefore);
    const std::filesystem::path aside = moveDamagedStoreAside(file, storeTimestampNow());
    errors << "settings store " << quoted(file) << " is damaged or unreadable (" << damage
           << "); moved it to " << quoted(aside) << " and " << valuesKept(kept.size()) << '\n';
    std::unique_ptr<SettingsStore> store;
    try {
        store.reset(new SettingsStore(std::make_unique<Impl>(openStoreFile(file))));
    } catch (const ReadOnlyStoreError& readOnly) {
        // The disk takes nothing now: the kept values are played for this run only.
        store = openInMemory();
        store->impl_->writeAll(kept);
        store->impl_->readOnly = true;
        errors << "settings store " << quoted(file) << " cannot be written (" << readOnly.what()
               << "); records will not be saved\n";
        return store;
    }
    // Written like any other values: what the disk refuses now is kept and written later.
    for (const StoreEntry& entry : kept) {
        store->impl_->unsaved.insert_or_assign(entry.key, entry);
    }
    if (!kept.empty()) {
        store->impl_->writeUnsaved(kept.front().key);
    }
    return store;
}

// Copies the entries into an in-memory store and closes the file for good. `canMoveAside` tells
// whether a file that turns out to be damaged may go to openDamaged; if not, the error names both
// the damage and `reason`.
std::unique_ptr<SettingsStore> SettingsStore::openReadOnly(const std::filesystem::path& file,
                                                           const std::string& reason,
                                                           bool canMoveAside,
                                                           std::ostream& errors) {
    const auto companionsBefore = existingStoreCompanions(file);
    std::vector<StoreEntry> kept;
    try {
        auto connection = openForReading(file);
        checkStoreFile(*connection);
        kept = salvageEntries(*connection);
    } catch (const DamagedStoreError& damage) {
        if (!canMoveAside) {
            throw std::runtime_error("cannot open the settings store " + quoted(file) + ": " +
                                     damage.what() + ", and " + reason);
        }
        removeCompanionsExcept(file, companionsBefore);
        return openDamaged(file, damage.what(), companionsBefore, errors);
    }
    // The connection was local to the try block and has closed by now, so companions it made are
    // no longer in use.
    removeCompanionsExcept(file, companionsBefore);
    auto store = openInMemory();
    store->impl_->writeAll(kept);
    // The flag only informs callers: write does not look at it, and later writes go to the
    // in-memory database.
    store->impl_->readOnly = true;
    errors << "settings store " << quoted(file) << " is read-only (" << reason
           << "); playing with its " << kept.size() << (kept.size() == 1 ? " value" : " values")
           << ", but records will not be saved\n";
    return store;
}

// Skips makeWritesDurable, as there is no file to sync.
std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    try {
        auto connection = std::make_unique<SqliteConnection>(":memory:");
        harden(*connection);
        createSettingsTable(*connection);
        return std::unique_ptr<SettingsStore>(
            new SettingsStore(std::make_unique<Impl>(std::move(connection))));
    } catch (const SqliteError& error) {
        throw std::runtime_error(std::string("cannot create an in-memory settings store: ") +
                                 error.what());
    }
}

bool SettingsStore::hasKey(std::string_view key) const {
    if (!impl_->unsaved.empty() && impl_->unsaved.contains(ValidText(key).view())) {
        return true;
    }
    StatementRun run(impl_->selectEntry);
    run.bindText(1, key);
    return run.step();
}

std::optional<StoreType> SettingsStore::typeOf(std::string_view key) const {
    const auto entry = impl_->current(key);
    if (!entry) {
        return std::nullopt;
    }
    return entry->type;
}

int SettingsStore::getInt(std::string_view key) const {
    const auto entry = impl_->current(key);
    return entry && entry->type == StoreType::Int ? entry->intValue : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const auto entry = impl_->current(key);
    return entry && entry->type == StoreType::Float ? entry->floatValue : 0.0f;
}

std::string SettingsStore::getString(std::string_view key) const {
    auto entry = impl_->current(key);
    return entry && entry->type == StoreType::String ? std::move(entry->stringValue)
                                                     : std::string();
}

namespace {

StoreEntry entryOf(std::string_view key, StoreType type) {
    StoreEntry entry;
    entry.key = withValidUtf8(key);
    entry.type = type;
    return entry;
}

}  // namespace

void SettingsStore::setInt(std::string_view key, int value) {
    StoreEntry entry = entryOf(key, StoreType::Int);
    entry.intValue = value;
    impl_->write(std::move(entry));
}

void SettingsStore::setFloat(std::string_view key, float value) {
    StoreEntry entry = entryOf(key, StoreType::Float);
    entry.floatValue = value;
    impl_->write(std::move(entry));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    StoreEntry entry = entryOf(key, StoreType::String);
    entry.stringValue = withValidUtf8(value);
    impl_->write(std::move(entry));
}

bool SettingsStore::hasUnsaved() const {
    return !impl_->unsaved.empty();
}

const std::string& SettingsStore::unsavedReason() const {
    return impl_->unsavedReason;
}

bool SettingsStore::retryUnsaved() {
    if (impl_->unsaved.empty()) {
        return true;
    }
    return impl_->writeUnsaved(impl_->unsaved.begin()->first);
}

bool SettingsStore::isReadOnly() const {
    return impl_->readOnly;
}

void SettingsStore::failWritesForTesting(std::string reason) {
    impl_->failingWrites = std::move(reason);
}

std::vector<StoreEntry> SettingsStore::entries() const {
    std::vector<StoreEntry> result;
    StatementRun run(impl_->selectAll);
    while (run.step()) {
        if (auto entry = decodeStoredValue(run, 1)) {
            entry->key = withValidUtf8(run.columnText(0));
            if (!impl_->unsaved.contains(entry->key)) {
                result.push_back(std::move(*entry));
            }
        }
    }
    if (!impl_->unsaved.empty()) {
        for (const auto& [key, entry] : impl_->unsaved) {
            result.push_back(entry);
        }
        std::sort(result.begin(), result.end(),
                  [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    }
    return result;
}

}  // namespace engine
