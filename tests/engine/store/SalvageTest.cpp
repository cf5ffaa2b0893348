// A damaged store loses only what is really gone: every row that still reads cleanly is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "StoreTestSupport.h"
#include "engine/core/Utf8.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;
using store_test::Bytes;
namespace fs = std::filesystem;

// Lets a test build the file with plain SQLite and insert rows that the typed setters offer no way
// to write. The `value` column has no declared type, so SQLite stores each value as given, without
// converting it.
constexpr char kOurTable[] =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value NOT NULL);";

class SalvageTest : public ::testing::Test {
protected:
    // Returns the moved file only when there is exactly one. None or several both give an empty
    // path, so a non-empty result also proves that the damaged store was set aside once.
    fs::path movedAside() {
        const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
        return moved.size() == 1 ? moved[0] : fs::path();
    }

    store_test::TempDir dir;
    fs::path file = dir / "settings.db";
    std::ostringstream errors;
};

TEST_F(SalvageTest, MalformedRowsAreDroppedAndTheRestKept) {
    // Three of the six rows are readable. 'Broken' has type 7, which is not one of the types used
    // by the good rows (0 int, 1 float, 2 string); 'TooBig' exceeds the largest int, 2147483647;
    // and one key is a blob instead of text. A float is stored as its bit pattern: 1069547520 is
    // 0x3FC00000, which reads back as 1.5.
    store_test::runSql(file, std::string(kOurTable) +
                                 "INSERT INTO settings VALUES ('Language', 2, 'enEN');"
                                 "INSERT INTO settings VALUES ('EasyMaxWave', 0, 21);"
                                 "INSERT INTO settings VALUES ('Broken', 7, 1);"
                                 "INSERT INTO settings VALUES ('TooBig', 0, 5000000000);"
                                 "INSERT INTO settings VALUES (x'4b6579', 2, 'blob key');"
                                 "INSERT INTO settings VALUES ('sfxVolume', 1, 1069547520);");
    // Taken before the store opens the file, so the copy set aside can be compared byte for byte
    // with what was there.
    const Bytes original = store_test::readBytes(file);
    auto store = SettingsStore::open(file, errors);

    const fs::path aside = movedAside();
    ASSERT_FALSE(aside.empty()) << errors.str();
    EXPECT_EQ(store_test::readBytes(aside), original);
    EXPECT_NE(errors.str().find("started a new store with the 3 values that still read cleanly"),
              std::string::npos)
        << errors.str();
    EXPECT_EQ(store->entries().size(), 3u);
    EXPECT_EQ(store->getString("Language"), "enEN");
    EXPECT_EQ(store->getInt("EasyMaxWave"), 21);
    EXPECT_EQ(store->getFloat("sfxVolume"), 1.5f);

    // The kept values are in the new file, which opens cleanly from now on.
    store.reset();
    // A separate stream is needed because `errors` already holds the report from the first
    // opening.
    std::ostringstream again;
    EXPECT_EQ(SettingsStore::open(file, again)->getInt("EasyMaxWave"), 21);
    EXPECT_EQ(again.str(), "");
}

TEST_F(SalvageTest, APageOfRowsLostKeepsEveryOtherRow) {
    std::map<std::string, std::string> written;
    {
        // The inner scope closes the store before the file's bytes are read and changed directly.
        auto store = SettingsStore::open(file, errors);
        for (int i = 0; i < 400; ++i) {
            const std::string key = "key" + std::to_string(i);
            // The text depends on the key number, so a row returned with another row's value is
            // likely to show: key27 holds forty times 'b', key28 forty times 'c'.
            written[key] = std::string(40, static_cast<char>('a' + i % 26));
            store->setString(key, written[key]);
        }
    }
    // One leaf page of the table, well inside the file, gets noise.
    const std::string page = store_test::querySql(
        file,
        "SELECT pageno FROM dbstat WHERE name = 'settings' AND pagetype = 'leaf' "
        "ORDER BY pageno LIMIT 1 OFFSET 3");
    const std::string pageSize = store_test::querySql(file, "PRAGMA page_size");
    ASSERT_FALSE(page.empty());
    Bytes bytes = store_test::readBytes(file);
    const std::size_t size = std::stoul(pageSize);
    // SQLite numbers pages from 1, so with 4096-byte pages, page 5 starts at byte 16384.
    const std::size_t start = (std::stoul(page) - 1) * size;
    const Bytes junk = store_test::noise(size, 11);
    std::copy(junk.begin(), junk.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
    store_test::writeBytes(file, bytes);

    auto store = SettingsStore::open(file, errors);
    ASSERT_FALSE(movedAside().empty()) << errors.str();
    const auto kept = store->entries();
    // A page holds a few dozen of these rows; the scan may skip a few more to get past it.
    EXPECT_GE(kept.size(), 300u) << errors.str();
    // Fewer than all 400 proves that the noise really destroyed rows.
    EXPECT_LT(kept.size(), 400u);
    for (const engine::StoreEntry& entry : kept) {
        // Checked first because `written[entry.key]` would insert an empty value for an unknown
        // key.
        ASSERT_EQ(written.count(entry.key), 1u) << entry.key;
        EXPECT_EQ(entry.stringValue, written[entry.key]) << entry.key;
    }
    EXPECT_NE(errors.str().find("with the " + std::to_string(kept.size()) + " values"),
              std::string::npos)
        << errors.str();
}

TEST_F(SalvageTest, AKeyIndexOutOfStepWithItsTableIsDamage) {
    {
        auto store = SettingsStore::open(file, errors);
        store->setString("Language", "enEN");
        store->setInt("EasyMaxWave", 7);
    }
    // The key's copy in the index page reads "Languagd"; the table still says "Language".
    const std::size_t pageSize = std::stoul(store_test::querySql(file, "PRAGMA page_size"));
    // A TEXT primary key gets its own index beside the table. With two short keys the index fits
    // in its root page, so that page holds the copy to change.
    const std::size_t indexPage = std::stoul(store_test::querySql(
        file, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'settings'"));
    Bytes bytes = store_test::readBytes(file);
    const auto page = bytes.begin() + static_cast<std::ptrdiff_t>((indexPage - 1) * pageSize);
    const std::string key = "Language";
    // The search stays inside the index page, so the table's own copy of the key is left alone.
    const auto found =
        std::search(page, page + static_cast<std::ptrdiff_t>(pageSize), key.begin(), key.end());
    ASSERT_NE(found, page + static_cast<std::ptrdiff_t>(pageSize));
    // Replaces the last letter without changing the length, so the page layout stays valid. The
    // order of the keys also holds, as "EasyMaxWave" still sorts before "Languagd"; only a
    // comparison of index and table can reveal the damage.
    found[7] = 'd';
    store_test::writeBytes(file, bytes);

    auto store = SettingsStore::open(file, errors);
    EXPECT_FALSE(movedAside().empty()) << errors.str();
    EXPECT_EQ(store->getString("Language"), "enEN");
    EXPECT_EQ(store->getInt("EasyMaxWave"), 7);
    // Writing the key again shows that the rebuilt index finds the existing row: the entry count
    // below must stay 2.
    store->setString("Language", "krKR");
    EXPECT_EQ(store->getString("Language"), "krKR");
    EXPECT_EQ(store->entries().size(), 2u);
}

// Text with ill-formed UTF-8, written by the game or found in the file, reads as U+FFFD.
TEST_F(SalvageTest, IllFormedTextReadsAsReplacementCharacters) {
    // The || operator yields text even when one operand is a blob, so these rows have text keys
    // and values with bad bytes inside, unlike a row whose key is a blob.
    store_test::runSql(file, std::string(kOurTable) +
                                 "INSERT INTO settings VALUES ('Old', 2, 'a' || x'ff' || 'b');"
                                 "INSERT INTO settings VALUES ('Key' || x'c0', 0, 4);");
    auto store = SettingsStore::open(file, errors);
    EXPECT_EQ(errors.str(), "");  // such rows are not damage
    // The expected literal is split because a hex escape takes every hex digit that follows, and
    // 'b' is one.
    EXPECT_EQ(store->getString("Old"),
              "a\xEF\xBF\xBD"
              "b");

    // Length 5 covers "Kim" and the first two bytes of a three-byte character. Together those two
    // bytes become one U+FFFD, not two.
    store->setString("PlayerName", std::string("Kim\xE2\x82", 5) + "!");  // a cut-off character
    store->setString(std::string("Name\xFE"), "x");
    EXPECT_EQ(store->getString("PlayerName"), "Kim\xEF\xBF\xBD!");
    EXPECT_EQ(store->getString("Name\xFE"), "x");  // the same bytes find the same entry
    EXPECT_EQ(store->getString("Name\xEF\xBF\xBD"), "x");
    for (const engine::StoreEntry& entry : store->entries()) {
        EXPECT_TRUE(engine::isValidUtf8(entry.key)) << entry.key;
        EXPECT_TRUE(engine::isValidUtf8(entry.stringValue)) << entry.key;
    }
}

}  // namespace
