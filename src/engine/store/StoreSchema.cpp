#include "engine/store/StoreSchema.h"

#include <strings.h>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// These numbers are stored in files and repeated as literals in kWellFormedRow; changing one alone
// would make existing rows decode wrongly or not at all.
constexpr std::int64_t kIntCode = 0;
constexpr std::int64_t kFloatCode = 1;
constexpr std::int64_t kStringCode = 2;

// What a row must satisfy; used both as the table's CHECK and to vet rows of a file we did not
// create ourselves.
constexpr char kWellFormedRow[] =
    "typeof(key) = 'text' AND ("
    "(type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(type = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295) OR "
    "(type = 2 AND typeof(value) = 'text'))";

struct ExpectedColumn {
    std::string_view name;
    std::string_view declaredType;
    bool notNull;
    bool primaryKey;
};

// `value` has no declared type so SQLite never converts what we store in it.
constexpr std::array<ExpectedColumn, 3> kColumns = {{
    {"key", "TEXT", true, true},
    {"type", "INTEGER", true, false},
    {"value", "", true, false},
}};

// Sizes are compared first because strncasecmp looks at a.size() characters only: without that,
// "key" would match "keys".
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// The full check, not the quick one: it also finds a key index out of step with its table, which
// would make lookups miss entries that are there and writes add a second row for a key.
void checkIntegrity(SqliteConnection& connection) {
    const std::string verdict = connection.queryText("PRAGMA integrity_check(1)");
    if (verdict != "ok") {
        throw DamagedStoreError("integrity check failed: " + oneLine(verdict));
    }
}

void checkColumns(SqliteConnection& connection) {
    // Ordering by cid gives the columns as declared, so row n is compared with kColumns[n].
    // "notnull" is quoted because it is also an SQL keyword.
    Statement columns(connection.get(),
                      "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings') "
                      "ORDER BY cid");
    StatementRun run(columns);
    std::size_t count = 0;
    while (run.step()) {
        // Must come before the indexing below: a fourth column would read past the end of
        // kColumns.
        if (count >= kColumns.size()) {
            throw DamagedStoreError("the settings table has more columns than expected");
        }
        const ExpectedColumn& expected = kColumns[count];
        const std::string name = run.columnText(0);
        if (!sameIgnoringCase(name, expected.name) ||
            !sameIgnoringCase(run.columnText(1), expected.declaredType) ||
            (run.columnInt64(2) != 0) != expected.notNull ||
            (run.columnInt64(3) != 0) != expected.primaryKey) {
            throw DamagedStoreError("the settings table has an unexpected column \"" +
                                    oneLine(name) + "\"");
        }
        ++count;
    }
    if (count != kColumns.size()) {
        throw DamagedStoreError("the settings table lacks columns");
    }
}

void checkRows(SqliteConnection& connection) {
    // An existing table may have been declared without our CHECK, so the rule is applied to its
    // rows here. quote() makes any key printable, a blob as a hex literal.
    Statement malformed(
        connection.get(),
        std::string("SELECT quote(key) FROM settings WHERE NOT (") + kWellFormedRow + ") LIMIT 1");
    StatementRun run(malformed);
    if (run.step()) {
        throw DamagedStoreError("malformed entry under key " + oneLine(run.columnText(0)));
    }
}

// A file that holds tables, views, indexes or triggers besides our table (and the key index
// SQLite makes for it) belongs to another program: writing our table into it would mix our
// records with its data, and one of its triggers could rewrite or empty our table at our first
// write.
void checkOnlyOurObjects(SqliteConnection& connection) {
    Statement foreign(connection.get(),
                      "SELECT type, name FROM sqlite_master WHERE NOT ("
                      "(type = 'table' AND name = 'settings') OR "
                      "(type = 'index' AND name = 'sqlite_autoindex_settings_1')) LIMIT 1");
    StatementRun run(foreign);
    if (run.step()) {
        throw DamagedStoreError("the file belongs to another program: it holds the " +
                                oneLine(run.columnText(0)) + " \"" + oneLine(run.columnText(1)) +
                                "\"");
    }
}

}  // namespace

void checkStoreFile(SqliteConnection& connection) {
    try {
        checkIntegrity(connection);
        checkOnlyOurObjects(connection);
        const std::string kind =
            connection.queryText("SELECT type FROM sqlite_master WHERE name = 'settings'");
        if (kind.empty()) {
            return;
        }
        if (kind != "table") {
            throw DamagedStoreError("\"settings\" is a " + oneLine(kind) + ", not a table");
        }
        checkColumns(connection);
        checkRows(connection);
    } catch (const SqliteError& error) {
        if (isDamagedFileCode(error.code())) {
            throw DamagedStoreError(oneLine(error.reason()));
        }
        throw;
    }
}

void createSettingsTable(SqliteConnection& connection) {
    connection.execute(std::string("CREATE TABLE IF NOT EXISTS settings ("
                                   "key TEXT PRIMARY KEY NOT NULL, "
                                   "type INTEGER NOT NULL, "
                                   "value NOT NULL, "
                                   "CHECK (") +
                       kWellFormedRow + "))");
}

// Expects a primary result code, as SqliteError::code() gives; an extended code has extra high
// bits and would match none of these.
bool isDamagedFileCode(int code) {
    // SQLITE_ERROR is here because the queries on a file being checked are all our own: when
    // one of them fails to compile, the file's header or schema is what SQLite cannot use
    // ("unsupported file format").
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT ||
           code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM ||
           code == SQLITE_AUTH || code == SQLITE_ERROR;
}

std::int64_t storedTypeCode(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return kIntCode;
        case StoreType::Float:
            return kFloatCode;
        case StoreType::String:
            return kStringCode;
    }
    return kIntCode;
}

// Widening from unsigned keeps the result in 0 to 4294967295: 1.0f is stored as 1065353216 and
// -0.0f as 2147483648, which is already beyond the range allowed for an int.
std::int64_t storedFloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Code and storage class must agree: code 2 with an integer, or code 0 with 3000000000, gives
// nothing. The ranges are tested before the casts, so no value is silently cut to 32 bits. The key
// stays empty for the caller to fill in.
std::optional<StoreEntry> decodeStoredValue(const StatementRun& row, int typeColumn) {
    const int valueColumn = typeColumn + 1;
    if (row.columnType(typeColumn) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t code = row.columnInt64(typeColumn);
    const int storage = row.columnType(valueColumn);
    StoreEntry entry;
    if (code == kStringCode && storage == SQLITE_TEXT) {
        entry.type = StoreType::String;
        entry.stringValue = withValidUtf8(row.columnText(valueColumn));
        return entry;
    }
    if (storage != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t value = row.columnInt64(valueColumn);
    if (code == kIntCode && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        entry.type = StoreType::Int;
        entry.intValue = static_cast<int>(value);
        return entry;
    }
    if (code == kFloatCode && value >= 0 && value <= std::numeric_limits<std::uint32_t>::max()) {
        entry.type = StoreType::Float;
        entry.floatValue = std::bit_cast<float>(static_cast<std::uint32_t>(value));
        return entry;
    }
    return std::nullopt;
}

}  // namespace engine
