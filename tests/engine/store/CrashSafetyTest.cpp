// A game killed at any moment keeps every setting it had written: one store file, one child
// process after another writing to it and killed with SIGKILL at random points of its writes,
// and after each kill the file opens cleanly with every committed value in it.
//
// 50 kills by default; TD_CRASH_TRIALS=N runs N (a soak: TD_CRASH_TRIALS=2000).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <variant>

#include "StoreTestSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;
using Value = std::variant<int, float, std::string>;

constexpr int kKeysPerType = 4;

std::atomic<int> spinCounter{0};  // busy work between the last awaited commit and the kill

// What write number `step` stores: the types take turns, each over a few keys.
std::pair<std::string, Value> writeOf(std::int32_t step) {
    const std::string slot = std::to_string(step / 3 % kKeysPerType);
    switch (step % 3) {
        case 0:
            return {"EasyRoundsPlayed" + slot, Value(step)};
        case 1:
            return {"sfxVolume" + slot, Value(static_cast<float>(step) * 0.25f)};
        default:
            return {"PlayerName" + slot, Value("player " + std::to_string(step))};
    }
}

void apply(SettingsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.setInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.setFloat(key, *f);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}

Value readBack(const SettingsStore& store, const std::string& key, const Value& like) {
    if (std::holds_alternative<int>(like)) {
        return store.getInt(key);
    }
    if (std::holds_alternative<float>(like)) {
        return store.getFloat(key);
    }
    return store.getString(key);
}

int trialCount() {
    const char* text = std::getenv("TD_CRASH_TRIALS");
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : 50;
}

// Opens the store and writes steps from `first` on, reporting each one on `report` once the
// write has returned (that is, committed). Never returns: it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, std::int32_t first,
                                   int report) {
    std::ostringstream errors;
    try {
        auto store = SettingsStore::open(file, errors);
        for (std::int32_t step = first;; ++step) {
            const auto [key, value] = writeOf(step);
            apply(*store, key, value);
            if (write(report, &step, sizeof step) != sizeof step) {
                _exit(3);
            }
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(CrashSafetyTest, EveryCommittedValueSurvivesAKillAtAnyMoment) {
    store_test::TempDir dir;
    const auto file = dir / "settings.db";
    const int trials = trialCount();
    std::mt19937 random(20240611u);
    std::map<std::string, Value> committed;
    std::int32_t nextStep = 0;

    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial + 1));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeUntilKilled(file, nextStep, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // The kill lands after a random number of commits (none: while it opens the store),
        // somewhere inside the write that follows.
        const int commitsBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
        std::int32_t step = 0;
        std::int32_t lastReported = nextStep - 1;
        for (int i = 0; i < commitsBeforeKill && read(pipeEnds[0], &step, sizeof step) > 0; ++i) {
            lastReported = step;
        }
        const int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        for (int i = 0; i < spin; ++i) {
            spinCounter.fetch_add(1, std::memory_order_relaxed);
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(pipeEnds[0], &step, sizeof step) == sizeof step) {
            lastReported = step;  // commits reported after the ones we waited for
        }
        close(pipeEnds[0]);

        for (std::int32_t s = nextStep; s <= lastReported; ++s) {
            const auto [key, value] = writeOf(s);
            committed[key] = value;
        }
        std::ostringstream errors;
        auto store = SettingsStore::open(file, errors);
        ASSERT_EQ(errors.str(), "") << "the file did not open cleanly";
        ASSERT_FALSE(store->isReadOnly());
        // The write in flight at the kill may or may not have committed; nothing else may differ.
        const auto [inFlightKey, inFlightValue] = writeOf(lastReported + 1);
        for (const auto& [key, value] : committed) {
            const Value found = readBack(*store, key, value);
            if (key == inFlightKey && found == inFlightValue) {
                continue;
            }
            ASSERT_EQ(found, value) << key << " lost its committed value";
        }
        if (readBack(*store, inFlightKey, inFlightValue) == inFlightValue) {
            committed[inFlightKey] = inFlightValue;
        }
        ASSERT_LE(store->entries().size(), committed.size() + 1);
        nextStep = lastReported + 2;
    }
    EXPECT_TRUE(store_test::filesStartingWith(dir.path(), "settings.db.corrupt-").empty());
}

}  // namespace
