#include "engine/store/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/store/DamagedStoreFile.h"
#include "engine/store/SqliteConnection.h"
#include "engine/store/StoreSchema.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;

std::string quoted(const std::filesystem::path& path) {
    return '"' + path.string() + '"';
}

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

std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file) {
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
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    try {
        makeWritesDurable(*connection);
        createSettingsTable(*connection);
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB) {
            throw DamagedStoreError(error.reason());
        }
        throw;
    }
    return connection;
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};  // nowhere better: the data folder ends up relative to the working directory
}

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
    return "int";
}

struct SettingsStore::Impl {
    explicit Impl(std::unique_ptr<SqliteConnection> openConnection)
        : connection(std::move(openConnection)),
          selectEntry(connection->get(), kSelectEntrySql, true),
          selectAll(connection->get(), kSelectAllEntriesSql, true),
          writeEntry(connection->get(), kWriteEntrySql, true) {}

    std::optional<StoreEntry> find(std::string_view key) const {
        StatementRun run(selectEntry);
        run.bindText(1, key);
        if (!run.step()) {
            return std::nullopt;
        }
        return decodeStoredValue(run, 0);
    }

    template <typename BindValue>
    void write(std::string_view key, StoreType type, BindValue bindValue) {
        try {
            StatementRun run(writeEntry);
            run.bindText(1, key);
            run.bindInt64(2, storedTypeCode(type));
            bindValue(run);
            run.run();
        } catch (const SqliteError& error) {
            throw std::runtime_error("cannot write settings key \"" + std::string(key) +
                                     "\": " + error.what());
        }
    }

    // Statements are declared after the connection so they are finalized before it closes.
    std::unique_ptr<SqliteConnection> connection;
    Statement selectEntry;
    Statement selectAll;
    Statement writeEntry;
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file,
                                                   std::ostream& errors) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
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
        throw std::runtime_error("cannot open the settings store " + quoted(file) +
                                 ": the folder " + quoted(folderToWrite) + " is not writable (" +
                                 std::strerror(errno) + ")");
    }

    try {
        const auto companionsBefore = existingStoreCompanions(file);
        try {
            return std::unique_ptr<SettingsStore>(
                new SettingsStore(std::make_unique<Impl>(openStoreFile(file))));
        } catch (const DamagedStoreError& damage) {
            if (!existed) {
                throw std::runtime_error(damage.what());
            }
            removeCompanionsExcept(file, companionsBefore);
            const std::filesystem::path aside = moveDamagedStoreAside(file, storeTimestampNow());
            errors << "settings store " << quoted(file) << " is damaged or unreadable ("
                   << damage.what() << "); moved it to " << quoted(aside)
                   << " and started an empty store\n";
        }
        return std::unique_ptr<SettingsStore>(
            new SettingsStore(std::make_unique<Impl>(openStoreFile(file))));
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error("cannot open the settings store " + quoted(file) + ": " +
                                 failure.what());
    }
}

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

std::filesystem::path SettingsStore::defaultPath() {
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        dataHome = xdg;
    }
    // Relative values are to be ignored, so the store never depends on the working directory.
    if (!dataHome.is_absolute()) {
        dataHome = homeFolder() / ".local" / "share";
    }
    return dataHome / "tdgame" / "settings.db";
}

bool SettingsStore::hasKey(std::string_view key) const {
    StatementRun run(impl_->selectEntry);
    run.bindText(1, key);
    return run.step();
}

int SettingsStore::getInt(std::string_view key) const {
    const auto entry = impl_->find(key);
    return entry && entry->type == StoreType::Int ? entry->intValue : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const auto entry = impl_->find(key);
    return entry && entry->type == StoreType::Float ? entry->floatValue : 0.0f;
}

std::string SettingsStore::getString(std::string_view key) const {
    auto entry = impl_->find(key);
    return entry && entry->type == StoreType::String ? std::move(entry->stringValue)
                                                     : std::string();
}

void SettingsStore::setInt(std::string_view key, int value) {
    impl_->write(key, StoreType::Int, [value](StatementRun& run) { run.bindInt64(3, value); });
}

void SettingsStore::setFloat(std::string_view key, float value) {
    impl_->write(key, StoreType::Float,
                 [value](StatementRun& run) { run.bindInt64(3, storedFloatBits(value)); });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->write(key, StoreType::String, [value](StatementRun& run) { run.bindText(3, value); });
}

std::vector<StoreEntry> SettingsStore::entries() const {
    std::vector<StoreEntry> result;
    StatementRun run(impl_->selectAll);
    while (run.step()) {
        if (auto entry = decodeStoredValue(run, 1)) {
            entry->key = run.columnText(0);
            result.push_back(std::move(*entry));
        }
    }
    return result;
}

}  // namespace engine
