// The settings store reading files it did not write. The first byte picks how the rest is used:
// as the bytes of the store file, or as rows put into a settings table by another program (any
// key, type code and value, of any SQLite type). Either way the store opens, keeps only entries
// that decode, hands out valid UTF-8, and opens cleanly again with the same entries.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Utf8.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own on a memory file system when there is one: the store syncs every write.
const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("td-fuzz-store-" + std::to_string(getpid()));
    }();
    return folder;
}

// Reads the input front to back; past its end every read gives zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t count) {
        const std::size_t n = std::min(count, size_ - std::min(at_, size_));
        std::string result(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return result;
    }
    std::int64_t int64() {
        std::int64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << 8 | byte());
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void bindFuzzedValue(sqlite3_stmt* insert, int index, Input& in) {
    switch (in.byte() % 5) {
        case 0: {
            // Mostly small numbers, so that the int and float ranges are hit at their edges.
            const std::int64_t value = in.int64();
            sqlite3_bind_int64(insert, index, in.byte() % 2 == 0 ? value % 70000 : value);
            break;
        }
        case 1: {
            double value = 0.0;
            const std::int64_t bits = in.int64();
            std::memcpy(&value, &bits, sizeof value);
            sqlite3_bind_double(insert, index, value);
            break;
        }
        case 2: {
            const std::string text = in.bytes(in.byte() % 24);
            sqlite3_bind_text(insert, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.bytes(in.byte() % 24);
            sqlite3_bind_blob(insert, index, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, index);
            break;
    }
}

void writeFuzzedTable(const fs::path& file, Input& in) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF;"
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "value NOT NULL); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int row = 0; row < 64 && !in.done(); ++row) {
        bindFuzzedValue(insert, 1, in);
        // Type codes near ours most of the time.
        const std::uint8_t code = in.byte();
        if (code < 200) {
            sqlite3_bind_int64(insert, 2, code % 4);
        } else {
            bindFuzzedValue(insert, 2, in);
        }
        bindFuzzedValue(insert, 3, in);
        sqlite3_step(insert);  // a row the table refuses (a NULL) is simply not there
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Equal entries, floats compared bit for bit (a stored NaN is the same NaN when read again).
bool sameEntries(const std::vector<engine::StoreEntry>& a,
                 const std::vector<engine::StoreEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.key == y.key && x.type == y.type && x.intValue == y.intValue &&
               std::bit_cast<std::uint32_t>(x.floatValue) ==
                   std::bit_cast<std::uint32_t>(y.floatValue) &&
               x.stringValue == y.stringValue;
    });
}

void checkEntries(const engine::SettingsStore& store) {
    for (const engine::StoreEntry& entry : store.entries()) {
        FUZZ_CHECK(engine::isValidUtf8(entry.key), "a key that is not UTF-8");
        FUZZ_CHECK(engine::isValidUtf8(entry.stringValue), "a string that is not UTF-8");
        FUZZ_CHECK(engine::isValidUtf8(store.getString(entry.key)), "a read that is not UTF-8");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = scratchFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "settings.db";
    Input in(data, size);
    if (in.byte() % 2 == 0) {
        std::ofstream(file, std::ios::binary) << in.bytes(size);
    } else {
        writeFuzzedTable(file, in);
    }

    std::ostringstream errors;
    std::vector<engine::StoreEntry> first;
    try {
        auto store = engine::SettingsStore::open(file, errors);
        checkEntries(*store);
        first = store->entries();
        store->setString("Language", "krKR");  // the store takes writes
        FUZZ_CHECK(store->getString("Language") == "krKR", "a write that did not read back");
    } catch (const std::exception& error) {
        FUZZ_CHECK(false, error.what());
    }
    // What was kept or salvaged is a sound store now.
    std::ostringstream again;
    auto reopened = engine::SettingsStore::open(file, again);
    FUZZ_CHECK(again.str().empty(), again.str().c_str());
    checkEntries(*reopened);
    std::vector<engine::StoreEntry> second = reopened->entries();
    std::erase_if(first, [](const engine::StoreEntry& e) { return e.key == "Language"; });
    std::erase_if(second, [](const engine::StoreEntry& e) { return e.key == "Language"; });
    if (!sameEntries(first, second)) {
        for (const auto* list : {&first, &second}) {
            std::fprintf(stderr, "entries:\n");
            for (const engine::StoreEntry& e : *list) {
                std::fprintf(stderr, "  [%s] type %d int %d float %a string [%s]\n", e.key.c_str(),
                             static_cast<int>(e.type), e.intValue, e.floatValue,
                             e.stringValue.c_str());
            }
        }
    }
    FUZZ_CHECK(sameEntries(first, second), "the entries changed between two opens");
    return 0;
}
