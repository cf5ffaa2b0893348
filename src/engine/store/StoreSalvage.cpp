#include "engine/store/StoreSalvage.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Utf8.h"
#include "engine/store/StoreSchema.h"

namespace engine {
namespace {

// Past damage the scan tries the next row numbers one by one, so that it loses no more than the
// rows that are really gone; after this many it takes ever longer strides, and it gives up after
// kMaxResumes tries in all (a file whose table root is gone fails every one of them).
constexpr std::int64_t kSingleSteps = 4096;
constexpr int kMaxResumes = 4096 + 64;

std::optional<StoreEntry> decodeRow(const StatementRun& row, int keyColumn) {
    if (row.columnType(keyColumn) != SQLITE_TEXT) {
        return std::nullopt;
    }
    std::optional<StoreEntry> entry = decodeStoredValue(row, keyColumn + 1);
    if (entry) {
        entry->key = withValidUtf8(row.columnText(keyColumn));
    }
    return entry;
}

std::unique_ptr<Statement> prepareOrNothing(SqliteConnection& connection, const char* sql) {
    try {
        return std::make_unique<Statement>(connection.get(), sql);
    } catch (const SqliteError&) {
        return nullptr;  // no such table or columns: nothing to salvage this way
    }
}

// A table without row numbers can only be read front to back until the first damage.
void scanInTableOrder(SqliteConnection& connection, std::vector<StoreEntry>& found) {
    const auto scan = prepareOrNothing(connection, "SELECT key, type, value FROM settings");
    if (!scan) {
        return;
    }
    try {
        StatementRun run(*scan);
        while (run.step()) {
            if (auto entry = decodeRow(run, 0)) {
                found.push_back(std::move(*entry));
            }
        }
    } catch (const SqliteError&) {
    }
}

}  // namespace

std::vector<StoreEntry> salvageEntries(SqliteConnection& connection) {
    std::vector<StoreEntry> found;
    const auto byRow = prepareOrNothing(
        connection,
        "SELECT rowid, key, type, value FROM settings WHERE rowid >= ?1 ORDER BY rowid");
    if (!byRow) {
        scanInTableOrder(connection, found);
        return found;
    }
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t failures = 0;
    std::int64_t skip = 1;
    for (int attempt = 0; attempt < kMaxResumes; ++attempt) {
        try {
            StatementRun run(*byRow);
            run.bindInt64(1, from);
            while (run.step()) {
                const std::int64_t row = run.columnInt64(0);
                if (auto entry = decodeRow(run, 1)) {
                    found.push_back(std::move(*entry));
                }
                if (row == kLast) {
                    return found;
                }
                from = row + 1;
                failures = 0;
                skip = 1;
            }
            return found;
        } catch (const SqliteError&) {
            // Damage on the way to the next row: try again past it. Our rows are numbered from 1,
            // so a failure at the very start resumes there.
            if (from < 1) {
                from = 1;
                continue;
            }
            if (++failures > kSingleSteps) {
                skip = skip > kLast / 2 ? kLast : skip * 2;
            }
            if (from > kLast - skip) {
                return found;
            }
            from += skip;
        }
    }
    return found;
}

}  // namespace engine
