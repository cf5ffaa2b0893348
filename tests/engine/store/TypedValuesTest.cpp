/*
 * Runs one set of typed read and write checks against both an in-memory store and a file store, so
 * the two cannot drift apart. SetUp picks the backing from the test parameter, each test works
 * through the shared `store` pointer, and TearDown requires that nothing was reported to `errors`.
 * The checks cover strict typing, exact round trips, keys treated as plain data, and the content
 * and order of entries(). Two plain tests at the end cover type names and the separation of
 * in-memory stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;
using engine::StoreEntry;
using engine::StoreType;

enum class Backing { Memory, File };

// Every behaviour here must hold the same for the in-memory store and the file store.
class TypedValuesTest : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override {
        if (GetParam() == Backing::Memory) {
            store = SettingsStore::openInMemory();
        } else {
            // The folder is created only for the file backing; the in-memory runs leave `dir`
            // empty.
            dir.emplace();
            store = SettingsStore::open(*dir / "settings.db", errors);
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
        // null store.
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override { EXPECT_EQ(errors.str(), ""); }

    // Members are destroyed in reverse order, so the store goes first, then the stream it was
    // given, and the folder is removed last.
    std::optional<store_test::TempDir> dir;
    std::ostringstream errors;
    std::unique_ptr<SettingsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Backings, TypedValuesTest,
                         ::testing::Values(Backing::Memory, Backing::File), [](const auto& info) {
                             // Becomes the last part of the test name, so a failure shows which
                             // backing it came from.
                             return info.param == Backing::Memory ? "Memory" : "File";
                         });

TEST_P(TypedValuesTest, MissingKeyReadsEveryTypeDefault) {
    EXPECT_FALSE(store->hasKey("MaxWave"));
    EXPECT_EQ(store->getInt("MaxWave"), 0);
    // Compared as bits because -0.0f == 0.0f is true and would hide a wrong sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("MaxWave")), 0u);  // +0.0, not -0.0
    EXPECT_EQ(store->getString("MaxWave"), "");
    EXPECT_TRUE(store->entries().empty());
    // Reading never creates the key.
    EXPECT_FALSE(store->hasKey("MaxWave"));
}

// One write, then all three reads: the matching type returns the value, every other type its
// default, with no conversion between them (a "7" string is not the int 7).
struct TypedWrite {
    // Labels the failure trace and also forms the key, so it must differ between cases.
    const char* name;
    StoreType type;
    // Of the three value fields, only the one matching `type` is written; the others are ignored.
    int intValue;
    float floatValue;
    const char* stringValue;
};

TEST_P(TypedValuesTest, EachWriteReadsBackOnlyThroughItsOwnType) {
    // Several cases write a value equal to its type's default (0, 0.0 or an empty string). Their
    // reads look the same as those of a missing key, so only the hasKey check shows that the write
    // happened.
    const std::vector<TypedWrite> writes = {
        {"int 5", StoreType::Int, 5, 0.0f, ""},
        {"int 0", StoreType::Int, 0, 0.0f, ""},
        {"int -1", StoreType::Int, -1, 0.0f, ""},
        {"float 2.5", StoreType::Float, 0, 2.5f, ""},
        {"float 0", StoreType::Float, 0, 0.0f, ""},
        {"float 1", StoreType::Float, 0, 1.0f, ""},
        {"string 7", StoreType::String, 0, 0.0f, "7"},
        {"string 2.5", StoreType::String, 0, 0.0f, "2.5"},
        {"empty string", StoreType::String, 0, 0.0f, ""},
    };
    for (const TypedWrite& write : writes) {
        SCOPED_TRACE(write.name);
        const std::string key = std::string("key ") + write.name;
        switch (write.type) {
            case StoreType::Int:
                store->setInt(key, write.intValue);
                break;
            case StoreType::Float:
                store->setFloat(key, write.floatValue);
                break;
            case StoreType::String:
                store->setString(key, write.stringValue);
                break;
        }
        EXPECT_TRUE(store->hasKey(key));
        EXPECT_EQ(store->getInt(key), write.type == StoreType::Int ? write.intValue : 0);
        EXPECT_EQ(store->getFloat(key), write.type == StoreType::Float ? write.floatValue : 0.0f);
        EXPECT_EQ(store->getString(key),
                  write.type == StoreType::String ? write.stringValue : std::string());
    }
}

TEST_P(TypedValuesTest, BossDamageRecordCreatedAsIntZeroReadsAsFloatZero) {
    // Starts the key as an int, then moves it to float: the float read is 0.0 before the change,
    // and the int read falls back to 0 after it.
    store->setInt("EasyMaxDamageToBoss", 0);
    EXPECT_EQ(store->getFloat("EasyMaxDamageToBoss"), 0.0f);
    store->setFloat("EasyMaxDamageToBoss", 1234.5f);
    EXPECT_EQ(store->getFloat("EasyMaxDamageToBoss"), 1234.5f);
    EXPECT_EQ(store->getInt("EasyMaxDamageToBoss"), 0);
}

TEST_P(TypedValuesTest, OverwriteReplacesValueAndType) {
    store->setInt("k", 5);
    store->setString("k", "five");
    EXPECT_EQ(store->getInt("k"), 0);
    EXPECT_EQ(store->getString("k"), "five");

    store->setFloat("k", 5.5f);
    EXPECT_EQ(store->getString("k"), "");
    EXPECT_EQ(store->getFloat("k"), 5.5f);

    store->setInt("k", 6);
    EXPECT_EQ(store->getFloat("k"), 0.0f);
    EXPECT_EQ(store->getInt("k"), 6);

    // Whole entries are compared, so the unused fields must be back at their defaults; a leftover
    // 5.5 or "five" would fail here.
    const std::vector<StoreEntry> expected = {{"k", StoreType::Int, 6, 0.0f, ""}};
    EXPECT_EQ(store->entries(), expected);
}

TEST_P(TypedValuesTest, IntsRoundTripAcrossTheWholeRange) {
    // The largest and smallest int guard against a narrower or unsigned form in storage.
    for (int value :
         {0, 1, -1, 280, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        store->setInt("wave", value);
        EXPECT_EQ(store->getInt("wave"), value);
    }
}

TEST_P(TypedValuesTest, FloatsReadBackBitIdentical) {
    // Holds values that a trip through short decimal text or a value comparison could alter or
    // miss: negative zero, denormals, infinities and NaNs with different bits. The literal
    // 16777217.0f is already rounded to 16777216 by the language, since a float has 24 bits of
    // precision.
    const std::vector<float> values = {
        0.1f,
        1e-30f,
        -0.0f,
        0.0f,
        1.0f,
        2.0f,
        0.25f,
        123456.789f,
        16777217.0f,
        3.0e38f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
        std::bit_cast<float>(0xffffffffu),
    };
    for (float value : values) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        SCOPED_TRACE(::testing::Message() << "bits 0x" << std::hex << bits);
        store->setFloat("DPS", value);
        // Bits are compared because a NaN never equals itself and the two zeros do equal each
        // other.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("DPS")), bits);
        const auto entries = store->entries();
        // Every pass writes the same key, so there must be a single entry however many values came
        // before.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(entries[0].floatValue), bits);
    }
}

TEST_P(TypedValuesTest, KeysAreDataNeverSql) {
    // Mixes SQL fragments, quotes, the LIKE wildcards % and _, the table's own name, an empty key
    // and a key with a NUL inside. The explicit length 10 keeps the part after the NUL; without it
    // the string would end at "nul".
    const std::vector<std::string> keys = {
        "x'); DROP TABLE t;--",
        "Robert'); DROP TABLE settings;--",
        "'",
        "\"",
        "' OR '1'='1",
        "%",
        "_",
        "settings",
        "",
        " spaced key ",
        "line\nbreak",
        std::string("nul\0inside", 10),
    };
    // Each key gets its own number, from 1 to 12. All writes finish before the first read, so a
    // key that overwrote another would show up as a wrong number.
    int value = 1;
    for (const std::string& key : keys) {
        store->setInt(key, value++);
    }
    value = 1;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->hasKey(key));
        EXPECT_EQ(store->getInt(key), value++);
    }
    // Near-misses of those keys are distinct keys, so nothing matched by pattern or truncation.
    EXPECT_FALSE(store->hasKey("x"));
    // Would be true if the key with the NUL inside had been cut off at that byte.
    EXPECT_FALSE(store->hasKey("nul"));
    EXPECT_FALSE(store->hasKey("anything"));
    EXPECT_EQ(store->entries().size(), keys.size());
}

TEST_P(TypedValuesTest, EmptyViewsAreEmptyStringsNotNothing) {
    // SQLite binds a null text pointer as NULL, which is not the same as an empty string, so this
    // case needs its own check. The null view and "" must also name the same key, leaving one
    // entry.
    const std::string_view none;  // a null data pointer
    store->setString(none, none);
    EXPECT_TRUE(store->hasKey(""));
    EXPECT_TRUE(store->hasKey(none));
    EXPECT_EQ(store->getString(""), "");
    const std::vector<StoreEntry> expected = {{"", StoreType::String, 0, 0.0f, ""}};
    EXPECT_EQ(store->entries(), expected);
}

TEST_P(TypedValuesTest, StringValuesRoundTripByteForByte) {
    // The values go one after another into the same key, so each must fully replace the one
    // before, including the empty string after a longer text. The last one, 200000 characters, is
    // larger than any SQLite page and has to span several.
    const std::vector<std::string> values = {
        "krKR",
        "한국어",
        "난이도: 지옥 — 최고 웨이브 280",
        "emoji 🎮 and accents éàü",
        "x'); DROP TABLE settings;--",
        "",
        std::string("nul\0inside", 10),
        std::string(200000, 'z'),
    };
    for (const std::string& value : values) {
        store->setString("PlayerName", value);
        EXPECT_EQ(store->getString("PlayerName"), value);
    }
    store->setString("이름", "플레이어");
    EXPECT_EQ(store->getString("이름"), "플레이어");
}

TEST_P(TypedValuesTest, EntriesAreSortedByKeyWithTheirTypes) {
    store->setString("Language", "krKR");
    store->setFloat("Speed", 2.0f);
    store->setInt("EasyMaxWave", 12);
    store->setString("이름", "용사");
    store->setInt("TutorialDone", 1);
    store->setFloat("musicVolume", 0.75f);
    store->setInt("EasyMaxWave", 13);  // a rewrite must not duplicate the entry
    store->setString("Difficulty", "Easy");

    // The order is by bytes, not by alphabet or time of writing: capitals come before small
    // letters, so "TutorialDone" precedes "musicVolume", and the Korean key comes last because its
    // UTF-8 bytes are above the ASCII range.
    const std::vector<StoreEntry> expected = {
        {"Difficulty", StoreType::String, 0, 0.0f, "Easy"},
        {"EasyMaxWave", StoreType::Int, 13, 0.0f, ""},
        {"Language", StoreType::String, 0, 0.0f, "krKR"},
        {"Speed", StoreType::Float, 0, 2.0f, ""},
        {"TutorialDone", StoreType::Int, 1, 0.0f, ""},
        {"musicVolume", StoreType::Float, 0, 0.75f, ""},
        {"이름", StoreType::String, 0, 0.0f, "용사"},
    };
    EXPECT_EQ(store->entries(), expected);
}

TEST(StoreTypeNameTest, NamesEachType) {
    EXPECT_EQ(engine::storeTypeName(StoreType::Int), "int");
    EXPECT_EQ(engine::storeTypeName(StoreType::Float), "float");
    EXPECT_EQ(engine::storeTypeName(StoreType::String), "string");
}

TEST(InMemoryStoreTest, EachStoreIsFreshAndPrivate) {
    auto first = SettingsStore::openInMemory();
    first->setInt("Promo", 0);
    // Opened while `first` is still alive and holds the key, so shared contents would be seen
    // here.
    auto second = SettingsStore::openInMemory();
    EXPECT_FALSE(second->hasKey("Promo"));
    first.reset();
    // Opened after `first` is gone, to show that its contents do not outlive it.
    EXPECT_TRUE(SettingsStore::openInMemory()->entries().empty());
}

}  // namespace
