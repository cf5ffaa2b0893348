/*
 * Checks what opening a settings store does when the file, its folder or its path is unusable.
 * Damaged or foreign files are expected to be renamed with a timestamp and replaced by a working
 * store, files that can be read but not written are used in memory only, and hopeless paths throw.
 * DamagedFileTest holds the shared folder, path and message stream, and its expectMovedAside runs
 * the full set of checks for the two parameterised suites. The last tests call the renaming
 * function directly with a fixed timestamp, so the resulting names are predictable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "StoreTestSupport.h"
#include "engine/store/DamagedStoreFile.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;
using store_test::Bytes;
namespace fs = std::filesystem;

// Only sets the amount of noise in one case below. Where a real page has to be hit, storedPageSize
// reads the size from the file.
constexpr std::size_t kPageSize = 4096;  // SQLite's default, checked where it matters

// A real store file with enough entries to span several pages.
Bytes validStoreBytes() {
    // The values alone take 400 x 40 = 16000 bytes, nearly four pages of 4096, and keys and row
    // overhead come on top. The inner scope closes the store before its bytes are read.
    store_test::TempDir scratch;
    const fs::path file = scratch / "valid.db";
    {
        std::ostringstream ignored;
        auto store = SettingsStore::open(file, ignored);
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    return store_test::readBytes(file);
}

// SQLite keeps the page size big-endian in bytes 16 and 17 of the header: 0x10 0x00 gives 16 << 8
// | 0 = 4096. Two bytes cannot hold 65536, so the format stores 1 for it. The unsigned cast keeps
// bytes from 0x80 up from turning negative.
int storedPageSize(const Bytes& db) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(db.at(i)); };
    const int size = byte(16) << 8 | byte(17);
    return size == 1 ? 65536 : size;
}

class DamagedFileTest : public ::testing::Test {
protected:
    // Opens a store over a damaged file and checks everything the game relies on: one message
    // naming both paths and the number of values kept, the damaged bytes kept untouched under the
    // new name, and a working store in the old place that holds only values the file really had
    // (those of validStoreBytes(), the one damaged store with values).
    void expectMovedAside(const Bytes& original) {
        auto store = SettingsStore::open(file, errors);
        ASSERT_NE(store, nullptr);

        const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
        // Exactly one match also shows that no companion file such as a -wal was left beside the
        // renamed one.
        ASSERT_EQ(moved.size(), 1u) << errors.str();
        const fs::path aside = moved[0];
        // The whole name must match, so a counter suffix after the timestamp would fail here;
        // nothing in these cases occupies the plain name.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
            << aside;
        EXPECT_EQ(store_test::readBytes(aside), original);

        const std::string message = errors.str();
        // One newline means one line of output, so a second complaint about the same file would be
        // noticed.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find('"' + file.string() + '"'), std::string::npos) << message;
        EXPECT_NE(message.find('"' + aside.string() + '"'), std::string::npos) << message;

        // How many rows survive depends on the damage, so no number is fixed here. Each surviving
        // row must instead look like one from validStoreBytes(), which also means a foreign row
        // such as key 'a' fails the test if it is carried over.
        const auto kept = store->entries();
        for (const engine::StoreEntry& entry : kept) {
            EXPECT_TRUE(std::regex_match(entry.key, std::regex(R"(key\d+)"))) << entry.key;
            EXPECT_EQ(entry.stringValue, std::string(40, 'v')) << entry.key;
        }
        // The message must agree with what was really kept: no entries need the "empty store"
        // wording, while 150 entries need "started a new store with the 150 values".
        const std::string keptText = kept.empty() ? "started an empty store"
                                                  : "started a new store with the " +
                                                        std::to_string(kept.size()) + " values";
        EXPECT_NE(message.find(keptText), std::string::npos) << message;
        store->setInt("RoundsPlayed", 0);
        store->setString("Language", "krKR");
        // Closes the store first, so the values checked after reopening come from the file and not
        // from this object.
        store.reset();

        // A fresh stream, because `errors` already holds the first message and could not show that
        // the second open was silent.
        std::ostringstream again;
        auto reopened = SettingsStore::open(file, again);
        EXPECT_EQ(again.str(), "");
        EXPECT_EQ(reopened->getString("Language"), "krKR");
        EXPECT_EQ(store_test::readBytes(aside), original);
    }

    store_test::TempDir dir;
    fs::path file = dir / "settings.db";
    // Shared by every open in a test, so messages add up; checks that count lines rely on the
    // earlier opens having been silent.
    std::ostringstream errors;
};

struct DamagedBytesCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // A function rather than ready bytes, so that a case which needs a real store creates it when
    // its test runs, not while the cases are being registered.
    std::function<Bytes()> make;
};

class DamagedBytesTest : public DamagedFileTest,
                         public ::testing::WithParamInterface<DamagedBytesCase> {};

TEST_P(DamagedBytesTest, FileIsMovedAsideAndWhatReadsCleanlyKept) {
    const Bytes original = GetParam().make();
    store_test::writeBytes(file, original);
    expectMovedAside(original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBytesTest,
    ::testing::Values(DamagedBytesCase{"RandomBytes", [] { return store_test::noise(8192, 1); }},
                      DamagedBytesCase{"ShortText",
                                       [] {
                                           // At 14 bytes this is shorter than SQLite's 100-byte
                                           // header, so there is not even a complete header to
                                           // read.
                                           const std::string text = "Language=krKR\n";
                                           return Bytes(text.begin(), text.end());
                                       }},
                      DamagedBytesCase{"DatabaseHeaderThenNoise",
                                       [] {
                                           // The explicit length keeps the NUL that belongs to the
                                           // 16-byte signature; building the string from the
                                           // literal alone would stop at 15 characters.
                                           const std::string header("SQLite format 3\0", 16);
                                           Bytes bytes(header.begin(), header.end());
                                           // The signature is right but every header field after
                                           // it is noise, so recognising the first 16 bytes is not
                                           // enough to accept the file.
                                           const Bytes rest = store_test::noise(3 * kPageSize, 2);
                                           bytes.insert(bytes.end(), rest.begin(), rest.end());
                                           return bytes;
                                       }},
                      DamagedBytesCase{"TruncatedStore",
                                       [] {
                                           Bytes bytes = validStoreBytes();
                                           // The extra 100 bytes put the cut inside a page. With
                                           // 4096-byte pages, half the file ends on a page
                                           // boundary or in the middle of a page, and neither plus
                                           // 100 is a boundary.
                                           bytes.resize(bytes.size() / 2 + 100);
                                           return bytes;
                                       }},
                      DamagedBytesCase{"StoreWithNoiseOverAPage",
                                       [] {
                                           Bytes bytes = validStoreBytes();
                                           const auto page =
                                               static_cast<std::size_t>(storedPageSize(bytes));
                                           const Bytes junk = store_test::noise(page, 3);
                                           // Overwrites the third page only, bytes 8192 to 12287
                                           // at a page size of 4096. The header and schema on the
                                           // first page stay intact, so the file still looks like
                                           // a store until its entries are read.
                                           std::copy(junk.begin(), junk.end(),
                                                     bytes.begin() + 2 * page);
                                           return bytes;
                                       }},
                      DamagedBytesCase{"StoreWithAnUnknownSchemaFormat",
                                       [] {
                                           // "unsupported file format" when a query compiles
                                           Bytes bytes = validStoreBytes();
                                           // Bytes 44 to 47 of the header hold the schema format
                                           // number, big-endian. These four make 0x00537065, over
                                           // five million, while SQLite knows formats 1 to 4.
                                           bytes[44] = 0;
                                           bytes[45] = 0x53;
                                           bytes[46] = 0x70;
                                           bytes[47] = 0x65;
                                           return bytes;
                                       }},
                      DamagedBytesCase{"StoreWithHeaderWiped",
                                       [] {
                                           Bytes bytes = validStoreBytes();
                                           // Wipes exactly the 100-byte database header, signature
                                           // included, and leaves everything behind it as it was.
                                           std::fill(bytes.begin(), bytes.begin() + 100, '\0');
                                           return bytes;
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedFileTest, ValidStoreBytesReallySpanSeveralPages) {
    // Guards the page-damage case above: it must hit a page holding entries.
    const Bytes bytes = validStoreBytes();
    // With four pages or more, the noise written over the third page lies wholly inside the file.
    EXPECT_GE(bytes.size(), 4 * static_cast<std::size_t>(storedPageSize(bytes)));
}

// Databases another program could have left: wrong table shapes or rows we could never have
// written count as damaged.
class ForeignSchemaTest : public DamagedFileTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ForeignSchemaTest, DatabaseIsMovedAside) {
    store_test::runSql(file, GetParam());
    // The bytes are read after the SQL has run, so they are the state that opening the store must
    // preserve.
    expectMovedAside(store_test::readBytes(file));
}

// The exact table shape that is accepted. Several cases below use the same columns and differ only
// in one bad row or one added object.
constexpr char kOurColumns[] =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value NOT NULL);";

// The cases go from wrong columns to missing constraints to a view in place of the table. Then
// come rows that fit the columns but not the type number: an unknown type 7, text stored as type
// 0, 5000000000, which is beyond a 32-bit int, and a blob as key. The last ones add foreign
// objects; the trigger, for instance, would empty the table after each insert.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSchemaTest,
    ::testing::Values("CREATE TABLE settings (k TEXT, v TEXT);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL, extra);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL);",
                      "CREATE TABLE settings (key TEXT, type INTEGER, value);",
                      "CREATE TABLE other (x); CREATE VIEW settings AS SELECT x FROM other;",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES ('a', 7, 1);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES ('a', 0, 'text');",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES ('a', 0, 5000000000);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES ('a', 1, -1);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES ('a', 2, 2.5);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); INSERT INTO settings VALUES (x'00ff', 2, 'v');",
                      // Our table beside another program's objects.
                      "CREATE TABLE scores (x); INSERT INTO scores VALUES (42);",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); CREATE TRIGGER wipe AFTER INSERT ON settings "
                      "BEGIN DELETE FROM settings; END;",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value NOT NULL); CREATE INDEX byValue ON settings (value);",
                      "CREATE VIEW totals AS SELECT 1;"));

TEST_F(DamagedFileTest, OurColumnsWrittenByAnotherProgramAreAccepted) {
    // The rows show the type numbers at work: 2 is read back with getString and 0 with getInt. Who
    // created the file does not matter as long as its shape and rows are right.
    store_test::runSql(file, std::string(kOurColumns) +
                                 "INSERT INTO settings VALUES ('Language', 2, 'enEN');"
                                 "INSERT INTO settings VALUES ('MaxWave', 0, 9);");
    auto store = SettingsStore::open(file, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(store->getString("Language"), "enEN");
    EXPECT_EQ(store->getInt("MaxWave"), 9);
}

TEST_F(DamagedFileTest, ADatabaseOfAnotherProgramIsNamedAndKeptAsItWas) {
    store_test::runSql(file, "CREATE TABLE scores (x); INSERT INTO scores VALUES (42);");
    auto store = SettingsStore::open(file, errors);
    // Writes before looking at the old file, so that the checks below would notice a value or
    // table that had landed there.
    store->setInt("MaxWave", 5);
    EXPECT_NE(errors.str().find("belongs to another program: it holds the table \"scores\""),
              std::string::npos)
        << errors.str();
    const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(store_test::querySql(moved[0], "SELECT x FROM scores"), "42");
    // sqlite_master has one row per table, index, view or trigger, so 1 means `scores` is still
    // alone.
    EXPECT_EQ(store_test::querySql(moved[0], "SELECT count(*) FROM sqlite_master"), "1")
        << "our table was never added to it";
}

TEST_F(DamagedFileTest, EmptyFileIsAFreshStore) {
    // SQLite treats a file of zero bytes as a new, empty database, so this is neither damage nor
    // worth a message.
    store_test::writeBytes(file, {});
    auto store = SettingsStore::open(file, errors);
    EXPECT_EQ(errors.str(), "");
    store->setInt("Promo", 0);
    EXPECT_TRUE(store->hasKey("Promo"));
}

TEST_F(DamagedFileTest, CompanionFilesMoveWithTheDamagedFile) {
    const Bytes main = store_test::noise(8192, 4);
    const Bytes wal = store_test::noise(5000, 5);
    store_test::writeBytes(file, main);
    // A -wal file belongs to the database of the same name. Left behind, it would sit beside the
    // new store that takes over that name.
    store_test::writeBytes(dir / "settings.db-wal", wal);

    auto store = SettingsStore::open(file, errors);
    const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u) << errors.str();
    // The shorter name sorts first because it is a prefix of the other, whatever order the folder
    // was listed in.
    const fs::path aside = std::min(moved[0], moved[1]);  // the name without "-wal"
    EXPECT_EQ(store_test::readBytes(aside), main);
    EXPECT_EQ(store_test::readBytes(aside.string() + "-wal"), wal);
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(DamagedFileTest, DirectoryAtTheStorePathIsAClearErrorAndLeftAlone) {
    fs::create_directory(file);
    store_test::writeBytes(file / "inside.txt", {'k', 'e', 'e', 'p'});
    try {
        SettingsStore::open(file, errors);
        // FAIL records the failure and returns from the test; it does not throw by default, so the
        // handler below is not entered by it.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(store_test::readBytes(file / "inside.txt"), Bytes({'k', 'e', 'e', 'p'}));
}

TEST_F(DamagedFileTest, PathsThatCanNeverHoldAStoreAreClearErrors) {
    // Each link names the other, relative to the folder they are in, so following either one never
    // reaches a file.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    struct Case {
        fs::path path;
        const char* reason;
    };
    for (const Case& c : {Case{dir / "loop-a", "Too many levels of symbolic links"},
                          Case{"", "no file name given"}}) {
        try {
            SettingsStore::open(c.path, errors);
            // Unlike FAIL, this lets the loop go on to the remaining path.
            ADD_FAILURE() << "expected an error for " << c.path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            // The quoted path is required only when there is one. For the empty path the result is
            // compared with npos - 1, a position find cannot return here, so the check passes
            // either way.
            EXPECT_NE(std::string(error.what()).find('"' + c.path.string() + '"'),
                      c.path.empty() ? std::string::npos - 1 : std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));
    // Failures of this kind are reported by the exception alone, with nothing written to the
    // stream as well.
    EXPECT_EQ(errors.str(), "");
}

TEST_F(DamagedFileTest, FolderThatCannotBeCreatedIsAClearError) {
    // A regular file stands where the store's folder would have to be, so no folder can be created
    // there, and the file must survive the attempt.
    store_test::writeBytes(dir / "plainfile", {'x'});
    const fs::path inside = dir / "plainfile" / "settings.db";
    try {
        SettingsStore::open(inside, errors);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((dir / "plainfile").string()), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(store_test::readBytes(dir / "plainfile"), Bytes({'x'}));
}

// Root ignores permissions, so these run as an ordinary user.
TEST_F(DamagedFileTest, UnwritableFolderIsAnErrorForANewStoreAndReadOnlyForAnExistingOne) {
    store_test::runAsOrdinaryUser(dir, [&] {
        const fs::path existing = dir / "existing.db";
        // The temporary store is closed at the end of this statement, before the file's bytes are
        // read for the later comparison.
        SettingsStore::open(existing, errors)->setInt("EasyMaxWave", 8);
        const Bytes original = store_test::readBytes(existing);
        // Without write permission on the folder, files in it can still be opened but none can be
        // created, renamed or removed. A new store therefore cannot start, while an existing one
        // can still be read.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        try {
            SettingsStore::open(file, errors);
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("not writable"), std::string::npos)
                << error.what();
        }
        {
            auto store = SettingsStore::open(existing, errors);
            EXPECT_TRUE(store->isReadOnly());
            EXPECT_EQ(store->getInt("EasyMaxWave"), 8);
            store->setInt("EasyMaxWave", 9);  // the run goes on with it ...
            EXPECT_EQ(store->getInt("EasyMaxWave"), 9);
        }
        EXPECT_NE(errors.str().find("records will not be saved"), std::string::npos)
            << errors.str();
        // Write access has to be back before the last open, which shows that the 9 set above lived
        // in memory only and the file still says 8.
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(store_test::readBytes(existing), original);  // ... but the file is untouched
        EXPECT_EQ(SettingsStore::open(existing, errors)->getInt("EasyMaxWave"), 8);
    });
}

TEST_F(DamagedFileTest, UnreadableFileIsMovedAside) {
    store_test::runAsOrdinaryUser(dir, [&] {
        SettingsStore::open(file, errors)->setInt("MaxWave", 3);
        const Bytes original = store_test::readBytes(file);
        // Renaming needs permission on the folder, not on the file, so a file that cannot be read
        // can still be moved aside.
        fs::permissions(file, fs::perms::none);
        auto store = SettingsStore::open(file, errors);
        const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u) << errors.str();
        // The renamed file keeps its permissions, so reading has to be allowed again before its
        // bytes can be compared.
        fs::permissions(moved[0], fs::perms::owner_read);
        EXPECT_EQ(store_test::readBytes(moved[0]), original);
        // Nothing could be read from the old file, so its value is not carried over, and the
        // replacement is an ordinary writable store.
        EXPECT_FALSE(store->hasKey("MaxWave"));
        EXPECT_FALSE(store->isReadOnly());
    });
}

TEST_F(DamagedFileTest, ReadOnlyFileIsPlayedWithButNeverWritten) {
    store_test::runAsOrdinaryUser(dir, [&] {
        {
            auto store = SettingsStore::open(file, errors);
            store->setString("Language", "enEN");
            store->setFloat("EasyMaxDamageToBoss", 1234.5f);
        }
        fs::permissions(file, fs::perms::owner_read);
        const Bytes original = store_test::readBytes(file);
        {
            auto store = SettingsStore::open(file, errors);
            EXPECT_TRUE(store->isReadOnly());
            EXPECT_EQ(store->getString("Language"), "enEN");
            // 1234.5 is exactly representable as a float, so comparing for equality is sound.
            EXPECT_EQ(store->getFloat("EasyMaxDamageToBoss"), 1234.5f);
            store->setString("Language", "krKR");
            EXPECT_EQ(store->getString("Language"), "krKR");
        }
        // The stream covers both opens above. The first must have been silent for the count of one
        // line to hold.
        const std::string message = errors.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find('"' + file.string() + "\" is read-only"), std::string::npos)
            << message;
        EXPECT_NE(message.find("playing with its 2 values, but records will not be saved"),
                  std::string::npos)
            << message;
        // Being read-only is not damage: the file keeps its name and its bytes.
        EXPECT_TRUE(store_test::filesStartingWith(dir.path(), "settings.db.corrupt-").empty());
        EXPECT_EQ(store_test::readBytes(file), original);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        auto writable = SettingsStore::open(file, errors);
        EXPECT_FALSE(writable->isReadOnly());
        // The change to krKR was made on the read-only store and must not turn up after the file
        // becomes writable again.
        EXPECT_EQ(writable->getString("Language"), "enEN");
    });
}

TEST_F(DamagedFileTest, DamagedFileInAnUnwritableFolderIsAnErrorAndUntouched) {
    store_test::runAsOrdinaryUser(dir, [&] {
        const Bytes original = store_test::noise(4096, 6);
        store_test::writeBytes(file, original);
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        // The file is damaged and cannot be renamed in a folder without write permission. Opening
        // has to give up here, since carrying on would mean overwriting the only copy.
        EXPECT_THROW(SettingsStore::open(file, errors), std::runtime_error);
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(store_test::readBytes(file), original);
    });
}

class MoveAsideTest : public ::testing::Test {
protected:
    store_test::TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(MoveAsideTest, TakenNamesGetACounterAndAreNeverReplaced) {
    store_test::writeBytes(file, {'n', 'e', 'w'});
    store_test::writeBytes(dir / "settings.db.corrupt-20240102-030405", {'o', 'n', 'e'});
    store_test::writeBytes(dir / "settings.db.corrupt-20240102-030405-1", {'t', 'w', 'o'});

    // The plain name and the one ending in -1 are both taken, so the first free name ends in -2.
    // The contents differ in all three files, which would reveal a replaced one.
    const fs::path aside = engine::moveDamagedStoreAside(file, "20240102-030405");
    EXPECT_EQ(aside, dir / "settings.db.corrupt-20240102-030405-2");
    EXPECT_EQ(store_test::readBytes(aside), Bytes({'n', 'e', 'w'}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(store_test::readBytes(dir / "settings.db.corrupt-20240102-030405"),
              Bytes({'o', 'n', 'e'}));
    EXPECT_EQ(store_test::readBytes(dir / "settings.db.corrupt-20240102-030405-1"),
              Bytes({'t', 'w', 'o'}));
}

TEST_F(MoveAsideTest, NameWhoseCompanionIsTakenIsSkipped) {
    store_test::writeBytes(file, {'m'});
    store_test::writeBytes(dir / "settings.db-journal", {'j'});
    // The plain target name is free, but its -journal partner is not. Using it would overwrite
    // that file or separate the pair, so both parts must move to the name ending in -1.
    store_test::writeBytes(dir / "settings.db.corrupt-20240102-030405-journal", {'o'});

    const fs::path aside = engine::moveDamagedStoreAside(file, "20240102-030405");
    EXPECT_EQ(aside, dir / "settings.db.corrupt-20240102-030405-1");
    EXPECT_EQ(store_test::readBytes(aside.string() + "-journal"), Bytes({'j'}));
    EXPECT_EQ(store_test::readBytes(dir / "settings.db.corrupt-20240102-030405-journal"),
              Bytes({'o'}));
    EXPECT_FALSE(fs::exists(dir / "settings.db-journal"));
}

TEST_F(MoveAsideTest, MissingFileIsAnErrorNamingIt) {
    try {
        // With nothing to move, the function throws instead of returning a name that does not
        // exist.
        engine::moveDamagedStoreAside(file, "20240102-030405");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
}

TEST(StoreTimestampTest, HasTheFileNameShape) {
    // regex_match has to cover the whole string, so the timestamp is exactly eight digits, a
    // hyphen and six digits, the same shape expectMovedAside looks for in file names.
    EXPECT_TRUE(std::regex_match(engine::storeTimestampNow(), std::regex(R"(\d{8}-\d{6})")));
}

}  // namespace
