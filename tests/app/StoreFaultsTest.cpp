// A battle over a store that holds nonsense or refuses writes: counters at the top of their range,
// a disk that is full when the records are saved, a store that can only be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "BattleSession.h"
#include "game/battle/GameManager.h"
#include "game/effects/AlertText.h"
#include "game/state/PlayerStats.h"
#include "game/state/RecordSaver.h"

namespace battle_test {
namespace {

// A battle session whose store can be made to refuse writes. The saver's state and the two alert
// flags are static and outlive a test, so the fixture clears them before each one; otherwise an
// alert already told in one test could be missing in the next.
class StoreFaults : public BattleSession {
protected:
    StoreFaults() {
        game::RecordSaver::reset();
        game::GameManager::toldRecordsNotSaved = false;
        game::AlertText::AlertTextBool = false;
    }
    // Lifts the write fault before the session is torn down, then drops unsaved records so that
    // none reach the next test.
    ~StoreFaults() override {
        store().failWritesForTesting("");
        game::RecordSaver::reset();
    }

    // Sets up a loss and runs the one frame in which the game notices it. The wave being fought
    // does not count as survived: a loss in wave 9 is recorded as 8.
    void loseInWave(int stage) {
        game::PlayerStats::Stage = stage;
        game::PlayerStats::Lives = 0;
        frames(1);
    }
    // The alerts shown within the next `count` frames.
    json alertsWithin(int count) {
        frames(count);
        return dump()["alerts"];
    }
};

TEST_F(StoreFaults, VolumeStepsAtTheTopOfTheIntRangeFollowTheirFactors) {
    for (const char* button : {"bgmUp", "bgmDown", "sfxUp", "sfxDown"}) {
        SCOPED_TRACE(button);
        // The stored steps are extreme on purpose and must be ignored. The step comes from the
        // volume factor instead: 1 gives step 4 and 2 gives step 8.
        run("set sfxVolume float 1");
        run("set musicVolume float 2");
        run("set sfxValue int 2147483647");
        run("set musicValue int -2147483648");
        startBattle("Easy");
        json state = dump();
        EXPECT_EQ(stored(state, "sfxValue"), intEntry(4));
        EXPECT_EQ(stored(state, "musicValue"), intEntry(8));
        run(std::string("call AudioManager.") + button);
        state = dump();
        const bool music = std::string(button).starts_with("bgm");
        const bool up = std::string(button).ends_with("Up");
        const int before = music ? 8 : 4;
        // Step 8 is the top, so bgmUp stays at 8 and bgmDown gives 7, while sfxUp and sfxDown go
        // from 4 to 5 and 3.
        const int after = up ? std::min(before + 1, 8) : before - 1;
        EXPECT_EQ(state["AudioManager"][music ? "musicValue" : "sfxValue"], after);
        EXPECT_EQ(stored(state, music ? "musicValue" : "sfxValue"), intEntry(after));
        EXPECT_EQ(
            state["texts"][music ? "AudioManager.musicVolumeText" : "AudioManager.sfxVolumeText"],
            std::to_string(after));
    }
}

TEST_F(StoreFaults, RoundsAtTheTopOfTheIntRangeStayThereAfterALoss) {
    // This is INT_MAX, so counting the lost round with a plain + 1 would overflow. The counter has
    // to stay where it is, in the store and in PlayerStats.
    run("set EasyRoundsPlayed int 2147483647");
    startBattle("Easy");
    loseInWave(3);
    const json state = dump();
    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(INT_MAX));
    EXPECT_EQ(state["PlayerStats"]["rounds"], INT_MAX);
}

TEST_F(StoreFaults, NaNOrInfinityAsTheEasyRecordKeepsHardLockedUntilAWinReplacesIt) {
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        run("set TutorialDone int 1");
        store().setFloat("EasyMaxDamageToBoss", bad);
        // Capturing starts before the load because the complaint about the bad value is printed
        // while the title comes up.
        testing::internal::CaptureStderr();
        run("load 0");
        frames(2);
        // Matches only the part before the value, so the same check serves both NaN and infinity.
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::HasSubstr("\"EasyMaxDamageToBoss\" holds the float"));
        json state = dump();
        // The bad float is replaced in the store by a plain 0, which also keeps Hard locked.
        EXPECT_EQ(stored(state, "EasyMaxDamageToBoss"), intEntry(0));
        EXPECT_EQ(state["active"]["TitleSceneManager.hardLock"], true) << "Hard stays locked";

        run("set Difficulty string Easy");
        run("load 1");
        frames(1);
        // Puts the battle straight into its won state; the next frame then saves the damage as the
        // new record. 4321.5 has an exact float form, so the comparison with the stored value
        // needs no tolerance.
        game::PlayerStats::Stage = 31;
        game::BattleFlags::DPS = 4321.5f;
        game::WaveSpawner::lastRound = true;
        game::BattleFlags::dpsDead = true;
        frames(1);
        EXPECT_EQ(stored(dump(), "EasyMaxDamageToBoss"), floatEntry(4321.5));
        // Static, so it would otherwise still be set in the title scene and in the next pass of
        // the loop.
        game::WaveSpawner::lastRound = false;
        run("load 0");
        frames(2);
        EXPECT_EQ(dump()["active"]["TitleSceneManager.hardLock"], false) << "the win opens Hard";
    }
}

TEST_F(StoreFaults, AGameOverSaveOnAFullDiskIsAlertedAndWrittenWhenTheDiskHasRoom) {
    // Known starting records: the loss in wave 9 must turn 6 rounds into 7 and a best wave of 2
    // into 8.
    run("set EasyRoundsPlayed int 6");
    run("set EasyMaxWave int 2");
    startBattle("Easy");
    frames(130);  // the black cover has lifted
    // From here each write fails, so the save made at game over is the first to meet the fault.
    store().failWritesForTesting("database or disk is full");
    testing::internal::CaptureStderr();
    loseInWave(9);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, testing::HasSubstr("records: not saved, will try again: cannot write "
                                           "settings key \"EasyRoundsPlayed\": database or disk "
                                           "is full"));
    json state = dump();
    // No language is set in this test, and the alert comes in Korean.
    EXPECT_EQ(state["alerts"], json::array({"기록을 저장하지 못했어요. 잠시 후 다시 저장할게요."}));
    // The new value can be read back from the store while the file still lacks it, hence both this
    // check and the one on the rounds.
    EXPECT_TRUE(store().hasUnsaved()) << "nothing reached the file";
    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(7)) << "the game goes on with it";

    // Still full at the next try, five seconds on: only stderr hears of it.
    testing::internal::CaptureStderr();
    // 300 frames are the five seconds up to the next try. The player has been told already, so the
    // alert list stays empty.
    EXPECT_EQ(alertsWithin(300), json::array());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("will try again"));

    store().failWritesForTesting("");
    // Another five seconds bring a try that succeeds. The rounds are still 7 afterwards: saving
    // again must not count the loss twice.
    frames(300);
    state = dump();
    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(7));
    EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(8));
    EXPECT_FALSE(game::RecordSaver::hasUnsaved());
}

TEST_F(StoreFaults, AFailedSaveIsWrittenAtTheNextBattleStartWhenTheResultScreenIsLeftAtOnce) {
    run("set Language string enEN");
    startBattle("Hard");
    frames(130);
    store().failWritesForTesting("disk I/O error");
    testing::internal::CaptureStderr();
    loseInWave(4);
    // Ends the capture and drops the expected complaint, so it does not clutter the test output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dump()["alerts"],
              json::array({"Records could not be saved. The game will try again."}));
    // The disk works again, but too few frames follow for the five-second retry. Only the start of
    // the new battle can have written the records.
    store().failWritesForTesting("");
    run("call GameManager.Retry");
    frames(2);
    const json state = dump();
    EXPECT_EQ(state["scene"], 1);
    EXPECT_EQ(stored(state, "HardRoundsPlayed"), intEntry(1));
    // Lost in wave 4, so wave 3 is the best one survived.
    EXPECT_EQ(stored(state, "HardMaxWave"), intEntry(3));
    EXPECT_EQ(state["PlayerStats"]["rounds"], 1)
        << "the new battle counts on from the saved rounds";
}

// Runs the game binary on `script` with the store at `storeFile`, as an ordinary user when the
// tests run as root (who could write a read-only file all the same).
std::string runAsPlayer(const std::filesystem::path& dir, const std::string& script,
                        const std::filesystem::path& storeFile, int& status) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game is started.
    std::ofstream(dir / "script.txt") << script;
    // Permission bits do not stop root, so the game is started under an unprivileged user and
    // group id with no extra groups. For any other user the prefix is empty.
    const std::string asPlayer = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 "
                                                    "--clear-groups "
                                                  : "";
    // The paths go to the shell without quotes, so they must not contain spaces or other
    // characters the shell treats specially.
    const std::string command = asPlayer + TD_GAME_BINARY + " --headless --script " +
                                (dir / "script.txt").string() + " --store " + storeFile.string() +
                                " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    // system() returns a wait status, not the exit code. A command that did not exit normally is
    // reported as -1, which fails the caller's check for 0.
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(dir / "out");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoreFaultsReadOnly, AReadOnlyStoreIsPlayedAndThePlayerIsToldOnceOnScreen) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("tdgame-read-only-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);  // the player may write the script's output here
    const fs::path storeFolder = dir / "store";
    fs::create_directories(storeFolder);
    fs::permissions(storeFolder, fs::perms::all);  // the player makes the store there
    const fs::path storeFile = storeFolder / "settings.db";
    int status = -1;
    // The first run, with the folder still writable, creates the store and its three settings for
    // the second run to find.
    runAsPlayer(dir,
                "set TutorialDone int 1\nset Language string enEN\nset EasyRoundsPlayed int 3\n",
                storeFile, status);
    ASSERT_EQ(status, 0);
    // The folder loses its write bit as well, so no new file can be made beside the store. The
    // execute bits stay because without them the store could not be opened at all.
    fs::permissions(storeFolder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(storeFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Two battles in one process, each followed by a dump. The second shows whether the alert
    // comes again when a battle starts anew.
    const std::string out = runAsPlayer(dir,
                                        "set Difficulty string Easy\n"
                                        "load 1\n"
                                        "frames 200\n"
                                        "dump\n"
                                        "load 1\n"
                                        "frames 400\n"
                                        "dump\n",
                                        storeFile, status);
    // Entries can be deleted only from a folder that is writable, so this has to come before
    // remove_all.
    fs::permissions(storeFolder, fs::perms::owner_all);
    std::ifstream errIn(dir / "err");
    std::ostringstream errors;
    errors << errIn.rdbuf();
    // Cleans up before the first check on this run, since a failing ASSERT leaves the test at
    // once. The error output has been read by then.
    fs::remove_all(dir);
    ASSERT_EQ(status, 0) << errors.str();
    EXPECT_THAT(errors.str(), testing::HasSubstr("records will not be saved"));
    std::istringstream lines(out);
    std::string first;
    std::string second;
    // Each dump prints its JSON on one line, so the first line is the first battle and the second
    // line the other.
    std::getline(lines, first);
    std::getline(lines, second);
    const json firstBattle = json::parse(first);
    EXPECT_EQ(firstBattle["alerts"],
              json::array({"The save file cannot be written: records will not be saved."}));
    EXPECT_EQ(stored(firstBattle, "EasyRoundsPlayed"), intEntry(3)) << "its records are played";
    EXPECT_EQ(json::parse(second)["alerts"], json::array()) << "told once";
}

}  // namespace
}  // namespace battle_test
