// Writes the file refuses (a full disk, a failing drive) are kept in memory, read back at once and
// written again later, by the next write or a retry.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "StoreTestSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;
using engine::StoreEntry;
using engine::StoreType;

StoreEntry entry(const std::string& key, int value) {
    return {key, StoreType::Int, value, 0.0f, ""};
}
StoreEntry entry(const std::string& key, const std::string& value) {
    return {key, StoreType::String, 0, 0.0f, value};
}

class KeptWritesTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> open() { return SettingsStore::open(file, errors); }

    store_test::TempDir dir;
    std::filesystem::path file = dir / "settings.db";
    std::ostringstream errors;
};

TEST_F(KeptWritesTest, RefusedWritesReadBackAtOnceAndReachTheFileWithTheNextWrite) {
    auto store = open();
    store->setInt("Saved", 7);
    store->failWritesForTesting("disk full");
    store->setInt("Promo", 0);
    store->setString("PlayerName", "Ann");
    store->setString("Promo", "again");  // a newer value, and type, replaces the kept one
    store->setInt("Saved", 8);

    EXPECT_TRUE(store->hasUnsaved());
    EXPECT_EQ(store->unsavedReason(), "cannot write settings key \"Saved\": disk full");
    EXPECT_EQ(store->getString("Promo"), "again");
    EXPECT_EQ(store->getInt("Promo"), 0) << "read through its own type only";
    EXPECT_EQ(store->typeOf("Promo"), StoreType::String);
    EXPECT_TRUE(store->hasKey("PlayerName"));
    EXPECT_EQ(store->getInt("Saved"), 8);
    EXPECT_EQ(store->entries(),
              (std::vector<StoreEntry>{entry("PlayerName", "Ann"), entry("Promo", "again"),
                                       entry("Saved", 8)}))
        << "sorted, each key once, the kept value in place of the file's";
    EXPECT_FALSE(store->retryUnsaved()) << "still full";
    EXPECT_EQ(open()->getInt("Saved"), 7) << "nothing reached the file";

    store->failWritesForTesting("");
    store->setInt("Later", 1);
    EXPECT_FALSE(store->hasUnsaved());
    EXPECT_EQ(store->unsavedReason(), "");
    EXPECT_EQ(open()->entries(),
              (std::vector<StoreEntry>{entry("Later", 1), entry("PlayerName", "Ann"),
                                       entry("Promo", "again"), entry("Saved", 8)}));
}

TEST_F(KeptWritesTest, ARetryWritesTheKeptValuesOnceTheDiskTakesThem) {
    auto store = open();
    store->failWritesForTesting("disk I/O error");
    store->setInt("Speed", 2);
    store->failWritesForTesting("");
    EXPECT_TRUE(store->hasUnsaved()) << "nothing is written until asked";
    EXPECT_TRUE(store->retryUnsaved());
    EXPECT_FALSE(store->hasUnsaved());
    EXPECT_EQ(open()->getInt("Speed"), 2);
    EXPECT_TRUE(store->retryUnsaved()) << "nothing left is success";
}

// The real thing: in a child, a file size limit makes SQLite's own writes fail; the store keeps
// the value, goes on working, and writes it once the limit is lifted. The exit status says which
// step went wrong.
TEST_F(KeptWritesTest, AFileSizeLimitReachedMidRunKeepsTheValueUntilTheLimitIsLifted) {
    open()->setInt("Before", 1);
    const pid_t child = fork();
    if (child == 0) {
        std::ostringstream ignored;
        auto store = SettingsStore::open(file, ignored);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit none{0, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
        store->setInt("During", 2);
        if (!store->hasUnsaved() || store->getInt("During") != 2) {
            _exit(2);
        }
        store->setInt("During", 3);
        if (store->getInt("During") != 3 || store->getInt("Before") != 1) {
            _exit(3);
        }
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(store->retryUnsaved() ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto store = open();
    EXPECT_EQ(store->getInt("During"), 3);
    EXPECT_EQ(store->getInt("Before"), 1);
    EXPECT_EQ(errors.str(), "");
}

// A damaged file found while the disk refuses writes is still moved aside whole, and the values
// that read cleanly are played for the run.
TEST_F(KeptWritesTest, ADamagedFileOnADiskThatRefusesWritesIsMovedAsideAndPlayedInMemory) {
    const store_test::Bytes damaged = store_test::noise(8192, 7);
    store_test::writeBytes(file, damaged);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        std::ostringstream messages;
        try {
            auto store = SettingsStore::open(file, messages);
            store->setInt("Promo", 0);
            const bool played = store->isReadOnly() && store->getInt("Promo") == 0 &&
                                messages.str().find("cannot be written") != std::string::npos;
            _exit(played ? 0 : 2);
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto moved = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(store_test::readBytes(moved[0]), damaged);
}

}  // namespace
