// Reading the settings store: each key's type and range, and what a wrong value turns into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/state/EngineSetup.h"
#include "game/state/RecordSaver.h"
#include "game/state/Settings.h"

namespace game {
namespace {

using engine::StoreEntry;
using engine::StoreType;

// The three helpers set the type and the one value field that belongs to it; the other fields keep
// their defaults. They serve both to fill the store and to state what it should hold afterwards.
StoreEntry intEntry(const std::string& key, int value) {
    StoreEntry entry;
    entry.key = key;
    entry.type = StoreType::Int;
    entry.intValue = value;
    return entry;
}
StoreEntry floatEntry(const std::string& key, float value) {
    StoreEntry entry;
    entry.key = key;
    entry.type = StoreType::Float;
    entry.floatValue = value;
    return entry;
}
StoreEntry stringEntry(const std::string& key, const std::string& value) {
    StoreEntry entry;
    entry.key = key;
    entry.type = StoreType::String;
    entry.stringValue = value;
    return entry;
}

// Gives each test a new in-memory store behind an engine. The stored... readers take no store
// argument, so the engine set up here is what connects them to it. RecordSaver is used through
// static calls, so its state outlives a test and is reset on both sides.
class StoredSettings : public ::testing::Test {
protected:
    StoredSettings() {
        // The engine gets a bare pointer; the fixture keeps ownership of the store.
        engine.setStore(store.get());
        RecordSaver::reset();
    }
    // Runs before the members are destroyed, so the reset happens while the store and the engine
    // still exist.
    ~StoredSettings() override { RecordSaver::reset(); }

    // Writes with the setter of the entry's own type, not the type the key should have. That is
    // how a test plants a wrong-typed value, such as Speed as an int.
    void put(const StoreEntry& entry) {
        switch (entry.type) {
            case StoreType::Int:
                store->setInt(entry.key, entry.intValue);
                break;
            case StoreType::Float:
                store->setFloat(entry.key, entry.floatValue);
                break;
            case StoreType::String:
                store->setString(entry.key, entry.stringValue);
                break;
        }
    }
    // Looks through the raw entries rather than using a reader, since a reader could repair the
    // value and hide what is stored. A key that is not found gives a default entry.
    StoreEntry entryOf(const std::string& key) {
        for (const StoreEntry& entry : store->entries()) {
            if (entry.key == key) {
                return entry;
            }
        }
        return {};
    }

    // Declared before the engine, so it is destroyed after it and the engine's pointer stays valid
    // throughout.
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    engine::Engine engine{game::engineDefinition()};
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One stored value, the reader the game uses for its key, what the game gets and what the store
// holds afterwards. A kept value gives no warning, a replaced one exactly one naming the key.
struct ReadCase {
    const char* what;
    StoreEntry stored;
    // The readers return int or float; both widen to double without loss, even INT_MAX, so one
    // table can hold them all and compare exactly.
    std::function<double()> read;
    double used;
    StoreEntry after;
};

TEST_F(StoredSettings, EveryKeyReadsItsTypeAndRangeAndAnythingElseBecomesItsDefault) {
    const auto speed = [] { return storedSpeed(); };
    const auto sfx = [] { return storedVolume("sfxVolume"); };
    const auto music = [] { return storedVolume("musicVolume"); };
    const auto rounds = [] { return storedCount("EasyRoundsPlayed"); };
    const auto wave = [] { return storedCount("HardMaxWave"); };
    const auto damage = [] { return storedDamageRecord("EasyMaxDamageToBoss"); };
    // Default 0, range 0 to 1. A value outside goes to the default and not to the nearest end: 7
    // reads as 0, not 1.
    const auto skip = [] { return storedInt("skipAnimation", 0, 0, 1); };
    // The keys treat bad values differently. Speed accepts 1 or 2 and turns anything else into 1.
    // Volumes are pulled into 0 to 2 and onto a step, so 1e30 gives 2 and 0.6 gives 0.5, while NaN
    // or a wrong type gives 1. A damage record is a float once won, but its default is the int 0,
    // so a refused one goes back to an int and an int 7 is refused too.
    const ReadCase cases[] = {
        {"speed 1", floatEntry("Speed", 1), speed, 1, floatEntry("Speed", 1)},
        {"speed 2", floatEntry("Speed", 2), speed, 2, floatEntry("Speed", 2)},
        {"speed 0", floatEntry("Speed", 0), speed, 1, floatEntry("Speed", 1)},
        {"speed -5", floatEntry("Speed", -5), speed, 1, floatEntry("Speed", 1)},
        {"speed 1.5", floatEntry("Speed", 1.5f), speed, 1, floatEntry("Speed", 1)},
        {"speed 1e30", floatEntry("Speed", 1e30f), speed, 1, floatEntry("Speed", 1)},
        {"speed NaN", floatEntry("Speed", kNaN), speed, 1, floatEntry("Speed", 1)},
        {"speed as the int 2", intEntry("Speed", 2), speed, 1, floatEntry("Speed", 1)},
        {"speed \"fast\"", stringEntry("Speed", "fast"), speed, 1, floatEntry("Speed", 1)},
        {"volume 1.75", floatEntry("sfxVolume", 1.75f), sfx, 1.75, floatEntry("sfxVolume", 1.75f)},
        {"volume 0", floatEntry("sfxVolume", 0), sfx, 0, floatEntry("sfxVolume", 0)},
        {"volume 1e30", floatEntry("sfxVolume", 1e30f), sfx, 2, floatEntry("sfxVolume", 2)},
        {"volume -3", floatEntry("musicVolume", -3), music, 0, floatEntry("musicVolume", 0)},
        {"volume between steps", floatEntry("musicVolume", 0.6f), music, 0.5,
         floatEntry("musicVolume", 0.5f)},
        {"volume inf", floatEntry("musicVolume", kInf), music, 2, floatEntry("musicVolume", 2)},
        {"volume NaN", floatEntry("sfxVolume", kNaN), sfx, 1, floatEntry("sfxVolume", 1)},
        {"volume as an int", intEntry("sfxVolume", 2), sfx, 1, floatEntry("sfxVolume", 1)},
        {"rounds at the top", intEntry("EasyRoundsPlayed", INT_MAX), rounds, INT_MAX,
         intEntry("EasyRoundsPlayed", INT_MAX)},
        {"rounds below 0", intEntry("EasyRoundsPlayed", -3), rounds, 0,
         intEntry("EasyRoundsPlayed", 0)},
        {"rounds as a float", floatEntry("EasyRoundsPlayed", 12), rounds, 0,
         intEntry("EasyRoundsPlayed", 0)},
        {"wave as a string", stringEntry("HardMaxWave", "30"), wave, 0, intEntry("HardMaxWave", 0)},
        {"damage as created", intEntry("EasyMaxDamageToBoss", 0), damage, 0,
         intEntry("EasyMaxDamageToBoss", 0)},
        {"damage won", floatEntry("EasyMaxDamageToBoss", 5123.5f), damage, 5123.5,
         floatEntry("EasyMaxDamageToBoss", 5123.5f)},
        {"damage NaN", floatEntry("EasyMaxDamageToBoss", kNaN), damage, 0,
         intEntry("EasyMaxDamageToBoss", 0)},
        {"damage inf", floatEntry("EasyMaxDamageToBoss", kInf), damage, 0,
         intEntry("EasyMaxDamageToBoss", 0)},
        {"damage below 0", floatEntry("EasyMaxDamageToBoss", -1), damage, 0,
         intEntry("EasyMaxDamageToBoss", 0)},
        {"damage as an int 7", intEntry("EasyMaxDamageToBoss", 7), damage, 0,
         intEntry("EasyMaxDamageToBoss", 0)},
        {"skip 1", intEntry("skipAnimation", 1), skip, 1, intEntry("skipAnimation", 1)},
        {"skip 7", intEntry("skipAnimation", 7), skip, 0, intEntry("skipAnimation", 0)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted anew for each case, to show that a repair touches no key but its own.
        put(intEntry("Neighbour", 42));
        put(c.stored);
        // The capture starts after the values are put, so it holds what the read prints and
        // nothing from the setup.
        testing::internal::CaptureStderr();
        const double used = c.read();
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(entryOf(c.after.key), c.after);
        EXPECT_EQ(entryOf("Neighbour"), intEntry("Neighbour", 42)) << "other keys stay";
        // Worked out from the table: when the entry expected afterwards equals the one stored, the
        // value was good and the read must be silent.
        const bool kept = c.after == c.stored;
        if (kept) {
            EXPECT_EQ(warnings, "");
        } else {
            EXPECT_THAT(warnings, testing::StartsWith("settings: \"" + c.after.key + "\" holds"));
            // One line break means one warning line, so a second warning in the same read would
            // fail here.
            EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
            // The first read has already written the replacement, so the second finds a good value
            // and has nothing to report.
            testing::internal::CaptureStderr();
            EXPECT_EQ(c.read(), c.used) << "the replaced value reads back";
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "warned once";
        }
    }
}

// A missing key is not a fault: unlike a wrong value, it is neither reported nor filled in, and
// the store stays empty after five reads.
TEST_F(StoredSettings, MissingKeysReadAsTheirDefaultsWithoutAWordOrAWrite) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(storedSpeed(), 1.0f);
    EXPECT_EQ(storedVolume("sfxVolume"), 1.0f);
    EXPECT_EQ(storedCount("EasyRoundsPlayed"), 0);
    EXPECT_EQ(storedDamageRecord("HellMaxDamageToBoss"), 0.0f);
    EXPECT_EQ(storedDifficulty(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store->entries().empty());
}

// The string key follows the same pattern: the warning tells the type and value found, and the
// replacement is stored as a string.
TEST_F(StoredSettings, AWrongTypedStringKeyIsReplacedByTheEmptyString) {
    put(intEntry("Difficulty", 3));
    testing::internal::CaptureStderr();
    EXPECT_EQ(storedDifficulty(), "");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("\"Difficulty\" holds the int 3, not a string"));
    EXPECT_EQ(entryOf("Difficulty"), stringEntry("Difficulty", ""));
}

TEST_F(StoredSettings, ARepairTheFileRefusesIsKeptAndTheDefaultStillUsed) {
    put(floatEntry("Speed", 0));
    // Set after the put, so the bad value gets in and it is the repair that is refused.
    store->failWritesForTesting("disk full");
    testing::internal::CaptureStderr();
    EXPECT_EQ(storedSpeed(), 1.0f);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("\"Speed\" holds the float 0, not a float of 1 or 2"));
    // The refused repair waits as an unsaved value, with the reason recorded, instead of being
    // dropped.
    EXPECT_TRUE(store->hasUnsaved());
    EXPECT_EQ(store->unsavedReason(), "cannot write settings key \"Speed\": disk full");
    testing::internal::CaptureStderr();
    EXPECT_EQ(storedSpeed(), 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the kept repair is read back";
}

TEST(Counters, SaturateAtTheEndsOfTheIntRange) {
    EXPECT_EQ(addSaturating(INT_MAX, 1), INT_MAX);
    // Reaches the limit exactly without passing it, so this sum needs no clamping; the line above
    // would overflow, which is undefined for a signed int.
    EXPECT_EQ(addSaturating(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(addSaturating(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(addSaturating(41, 1), 42);
    EXPECT_EQ(addSaturating(0, -1), -1);
}

// Follows a record from a refused write to a later success: it is kept, reported once, still
// readable, and written when a retry goes through.
TEST_F(StoredSettings, ARefusedRecordIsKeptAndWrittenByTheNextRetry) {
    store->failWritesForTesting("disk full");
    testing::internal::CaptureStderr();
    RecordSaver::saveInt("EasyRoundsPlayed", 5);
    RecordSaver::saveFloat("EasyMaxDamageToBoss", 900.5f);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("records: not saved, will try again: cannot write settings key "
                                   "\"EasyRoundsPlayed\": disk full"));
    EXPECT_TRUE(RecordSaver::hasUnsaved());
    // Taking the notice also clears it, so the second call gives false although the records are
    // still unsaved.
    EXPECT_TRUE(RecordSaver::takeFailureNotice());
    EXPECT_FALSE(RecordSaver::takeFailureNotice()) << "told once";
    EXPECT_EQ(RecordSaver::savedCount("EasyRoundsPlayed"), 5);
    // The store's own entries show the kept value too, although the write was refused.
    EXPECT_EQ(entryOf("EasyRoundsPlayed"), intEntry("EasyRoundsPlayed", 5))
        << "the game reads the kept value";

    testing::internal::CaptureStderr();
    // A failed retry gives false and keeps the records for the next one; it prints to stderr but
    // raises no new notice.
    EXPECT_FALSE(RecordSaver::retry()) << "still full";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(RecordSaver::takeFailureNotice()) << "a failed retry is only on stderr";

    store->failWritesForTesting("");
    // One retry writes both waiting records, the int and the float.
    EXPECT_TRUE(RecordSaver::retry());
    EXPECT_FALSE(RecordSaver::hasUnsaved());
    EXPECT_EQ(entryOf("EasyRoundsPlayed"), intEntry("EasyRoundsPlayed", 5));
    EXPECT_EQ(entryOf("EasyMaxDamageToBoss"), floatEntry("EasyMaxDamageToBoss", 900.5f));
}

TEST_F(StoredSettings, ANewerRecordReplacesAKeptOne) {
    store->failWritesForTesting("disk full");
    testing::internal::CaptureStderr();
    RecordSaver::saveInt("EasyRoundsPlayed", 5);
    store->failWritesForTesting("");
    // This save goes through and also drops the waiting 5. Were the 5 left behind, the retry below
    // would write it over the newer 6.
    RecordSaver::saveInt("EasyRoundsPlayed", 6);
    // Ends the capture and discards its text; a second capture cannot begin while one is open.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(RecordSaver::hasUnsaved());
    // With nothing waiting, a retry counts as a success.
    EXPECT_TRUE(RecordSaver::retry());
    EXPECT_EQ(entryOf("EasyRoundsPlayed"), intEntry("EasyRoundsPlayed", 6));
}

}  // namespace
}  // namespace game
