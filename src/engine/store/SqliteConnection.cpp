/*
 * Wraps the SQLite C interface so that handles are released by destructors and failures arrive as
 * SqliteError. A SqliteConnection owns the database handle, a Statement one compiled query on it,
 * and a StatementRun one use of that query: bind, step, read columns, then reset. They must end in
 * the reverse order, and a Statement can serve one StatementRun after another.
 */
#include "engine/store/SqliteConnection.h"

#include <cstring>

namespace engine {

void throwSqliteError(sqlite3* db, int rc, std::string_view what) {
    // The low byte is the primary code, which callers compare against. For example,
    // SQLITE_IOERR_FSYNC is 1034 = 4 * 256 + 10, and is passed on as 10, SQLITE_IOERR. The message
    // text still comes from the full error.
    throw SqliteError(rc & 0xff, std::string(what),
                      db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// Compiles only the first statement in `sql`, since the position of any remaining text is not
// asked for.
Statement::Statement(sqlite3* db, std::string_view sql, bool cached) : db_(db) {
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      cached ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here;
        // finalizing a null one does nothing.
        sqlite3_finalize(stmt_);
        throwSqliteError(db, rc, "cannot prepare a settings query");
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// Resetting ends the query but keeps the bound values, so they are cleared separately; otherwise
// the next run could inherit them. The result of the reset is ignored, as step has already thrown
// for a failed query.
StatementRun::~StatementRun() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

void StatementRun::bindText(int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would bind as NULL, not "".
    const char* bytes = text.data() != nullptr ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so callers may pass a view of
    // a temporary.
    const int rc = sqlite3_bind_text64(statement_.get(), index, bytes, text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) {
        throwSqliteError(statement_.db(), rc, "cannot bind a settings value");
    }
}

void StatementRun::bindInt64(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(statement_.get(), index, value);
    if (rc != SQLITE_OK) {
        throwSqliteError(statement_.db(), rc, "cannot bind a settings value");
    }
}

// True means a row is ready to be read, false that the query has finished; a busy database or any
// other result throws.
bool StatementRun::step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throwSqliteError(statement_.db(), rc, "settings query failed");
}

int StatementRun::columnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

std::int64_t StatementRun::columnInt64(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string StatementRun::columnText(int column) const {
    // The text is fetched before its size because fetching may convert the value, and the size
    // must be that of the converted text. Using the size also keeps embedded zero bytes, while a
    // NULL column reads as "".
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

namespace {

// `file` as a "file:" URI, every byte that could mean something in a URI percent-encoded.
std::string fileUri(const std::string& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file) {
        // Taken as unsigned so that bytes from 0x80 up give valid indexes into kHex: 0xC3 becomes
        // "%C3". A name "a b?" turns into "file:a%20b%3F", and its question mark does not start
        // the query part.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' || byte == '_' ||
            byte == '.') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    uri += '?';
    uri.append(query);
    return uri;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& file, Mode mode) {
    int rc = SQLITE_OK;
    switch (mode) {
        case Mode::ReadWrite:
            rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
            break;
        case Mode::ReadOnly:
            rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
            break;
        case Mode::Immutable:
            // The immutable setting can only be given in a URI, hence the encoded name and
            // SQLITE_OPEN_URI.
            rc = sqlite3_open_v2(fileUri(file, "immutable=1").c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    if (rc != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails. Its message and system error must
        // be read before the handle is closed, and it is closed here because the destructor will
        // not run.
        std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (const int systemError = db_ != nullptr ? sqlite3_system_errno(db_) : 0) {
            reason += std::string(" (") + std::strerror(systemError) + ")";
        }
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc & 0xff, "cannot open the database", reason);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
    // Statements on this connection must be finalized before this point, since sqlite3_close
    // refuses to close a handle that still has some.
    sqlite3_close(db_);
}

void SqliteConnection::execute(std::string_view sql) {
    Statement statement(db_, sql);
    StatementRun(statement).run();
}

// Gives the first column of the first row, or "" if there is no row; later rows are not read.
std::string SqliteConnection::queryText(std::string_view sql) {
    Statement statement(db_, sql);
    StatementRun run(statement);
    return run.step() ? run.columnText(0) : std::string();
}

bool SqliteConnection::isReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

}  // namespace engine
