#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A failed SQLite call. `code()` is the primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...),
/// so callers can tell a damaged file from a busy or failing disk.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& context, const std::string& reason)
        : std::runtime_error(context + ": " + reason), code_(code), reason_(reason) {}
    int code() const { return code_; }
    /// SQLite's own words, without our context ("file is not a database").
    const std::string& reason() const { return reason_; }

private:
    int code_;
    std::string reason_;
};

/// One prepared statement. Bindings and results are used through a StatementRun, which resets
/// the statement when it goes out of scope so it can be reused by the next call.
class Statement {
public:
    /// `cached` tells SQLite the statement is kept for the life of the connection.
    Statement(sqlite3* db, std::string_view sql, bool cached = false);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// Binds parameters, steps through rows, and resets the statement at scope end.
class StatementRun {
public:
    explicit StatementRun(const Statement& statement) : statement_(statement) {}
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    /// Parameters are numbered from 1. Text is bound as a copy, byte for byte.
    void bindText(int index, std::string_view text);
    void bindInt64(int index, std::int64_t value);

    /// Advances to the next row; false once the statement is done. Throws SqliteError.
    bool step();
    /// Runs a statement that returns no rows of interest.
    void run() {
        while (step()) {
        }
    }

    int columnType(int column) const;
    std::int64_t columnInt64(int column) const;
    std::string columnText(int column) const;

private:
    const Statement& statement_;
};

/// An open SQLite connection, closed on destruction.
class SqliteConnection {
public:
    enum class Mode {
        ReadWrite,  ///< read and write, creating the file if missing
        ReadOnly,   ///< read only; the file must exist
        /// Read only, without locks or shared memory, for a file in a folder we may not write:
        /// it sees the main file as it lies (a write-ahead log beside it is not read).
        Immutable,
    };

    /// Opens `file`; ":memory:" (read-write) gives a private in-memory database. Throws
    /// SqliteError.
    explicit SqliteConnection(const std::string& file, Mode mode = Mode::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* get() const { return db_; }

    /// Runs one statement of our own SQL text (never anything built from keys or values).
    void execute(std::string_view sql);
    /// Runs a query of our own and returns the first column of its first row as text,
    /// or "" if there is no row.
    std::string queryText(std::string_view sql);

    /// True if SQLite could only open the file read-only.
    bool isReadOnly() const;

private:
    sqlite3* db_ = nullptr;
};

/// Throws SqliteError for `rc` with the connection's message, prefixed by `what`.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, std::string_view what);

}  // namespace engine
