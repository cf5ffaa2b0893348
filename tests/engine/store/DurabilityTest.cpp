/*
 * Checks that values written through SettingsStore are still there when the file is opened again,
 * after a normal close, an exit without cleanup or a SIGKILL. Tests write in an inner scope or in
 * a forked child, then call reopen() in the parent and read back from disk. The fixture's error
 * stream collects what the parent's opens report, and several tests require it to stay empty.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

#include "StoreTestSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;

class DurabilityTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> reopen() { return SettingsStore::open(file, errors); }

    // Runs `work` in a child process that exits (or, with `killItself`, is killed), never running
    // destructors or flushing anything, as a killed game would. Returns the child's wait status.
    int runInChild(const std::function<void(SettingsStore&)>& work, bool killItself) {
        // The child works on its own copy of the parent's memory, so only the file and the wait
        // status carry results back.
        const pid_t child = fork();
        if (child == 0) {
            try {
                std::ostringstream ignored;
                auto store = SettingsStore::open(file, ignored);
                work(*store);
                if (killItself) {
                    raise(SIGKILL);
                }
                // Plain _exit skips the destructor of `store`, which is still in scope, so the
                // database is never closed in the child.
                _exit(0);
            } catch (...) {
                // An exception ends the child with status 1 instead of unwinding into the test
                // runner, which would then run on in two processes.
                _exit(1);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    store_test::TempDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = dir / "settings.db";
    std::ostringstream errors;
};

TEST_F(DurabilityTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = reopen();
        store->setInt("EasyRoundsPlayed", 3);
        store->setFloat("Speed", 2.0f);
        store->setString("Language", "enEN");
        store->setString("PlayerName", "용사");
        store->setInt("EasyRoundsPlayed", 4);
    }
    auto store = reopen();
    EXPECT_EQ(store->getInt("EasyRoundsPlayed"), 4);
    EXPECT_EQ(store->getFloat("Speed"), 2.0f);
    EXPECT_EQ(store->getString("Language"), "enEN");
    EXPECT_EQ(store->getString("PlayerName"), "용사");
    EXPECT_EQ(store->entries().size(), 4u);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(DurabilityTest, TypeChangeSurvivesReopening) {
    {
        auto store = reopen();
        // The key changes from int to float here, so after reopening the int read must give the
        // default 0 and not a leftover value.
        store->setInt("HellMaxDamageToBoss", 0);
        store->setFloat("HellMaxDamageToBoss", 98765.4f);
    }
    auto store = reopen();
    EXPECT_EQ(store->getInt("HellMaxDamageToBoss"), 0);
    EXPECT_EQ(store->getFloat("HellMaxDamageToBoss"), 98765.4f);
}

TEST_F(DurabilityTest, WritesOfAProcessThatExitsWithoutCleanupAreKept) {
    // The temporary store is destroyed at the end of this statement, so no SQLite connection is
    // open across the fork, which SQLite does not support.
    reopen()->setInt("MaxWave", 1);  // an existing store, so the child updates rather than creates

    const int status = runInChild(
        [](SettingsStore& store) {
            store.setInt("MaxWave", 17);
            store.setFloat("sfxVolume", 1.25f);
            store.setString("Difficulty", "Hell");
        },
        false);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = reopen();
    EXPECT_EQ(store->getInt("MaxWave"), 17);
    EXPECT_EQ(store->getFloat("sfxVolume"), 1.25f);
    EXPECT_EQ(store->getString("Difficulty"), "Hell");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(DurabilityTest, WritesOfAKilledProcessAreKept) {
    const int status = runInChild(
        [](SettingsStore& store) {
            store.setInt("TutorialDone", 1);
            store.setInt("InfMaxWave", 301);
        },
        true);
    // Confirms that the signal ended the child; a child that threw would have exited with status 1
    // and proved nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = reopen();
    EXPECT_EQ(store->getInt("TutorialDone"), 1);
    EXPECT_EQ(store->getInt("InfMaxWave"), 301);
    EXPECT_EQ(errors.str(), "");

    // The recovered store takes further writes normally.
    store->setInt("InfMaxWave", 302);
    // Closes the store first, so the next read comes from a newly opened file.
    store.reset();
    EXPECT_EQ(reopen()->getInt("InfMaxWave"), 302);
}

TEST_F(DurabilityTest, OpenCreatesMissingFolders) {
    const auto nested = dir / "a" / "b" / "settings.db";
    {
        auto store = SettingsStore::open(nested, errors);
        store->setString("Language", "krKR");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    EXPECT_EQ(SettingsStore::open(nested, errors)->getString("Language"), "krKR");
}

}  // namespace
