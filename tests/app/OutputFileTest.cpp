// What the game writes on request (screenshots, recordings, sounds) goes through one kind of
// file: written beside its target and renamed into place when whole, and never over the settings
// store or the leaderboards, however the path reaches them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/OutputFile.h"
#include "app/SoundExport.h"

namespace {

namespace fs = std::filesystem;

// Opens in binary mode so that the bytes compare exactly. A file that cannot be opened reads as an
// empty string, so a kept file that vanished fails its comparison with "records" or "scores".
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a fresh folder with a store and a leaderboards file under data/. Both hold one
// plain word instead of a database, so a text comparison shows whether anything wrote to them.
class OutputFileTest : public ::testing::Test {
protected:
    OutputFileTest() {
        // The folder name depends on the process id alone, so a run that died under the same id
        // may have left files here.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(store) << "records";
        std::ofstream(leaderboards) << "scores";
        // The store's path is the only one handed over, yet the tests expect leaderboards.db in
        // the same folder to be refused too.
        kept = app::KeptFiles::of(store);
    }
    ~OutputFileTest() override { fs::remove_all(dir); }

    // Names of the files in the folder of `file`, to see that no temporary file stays.
    std::vector<std::string> namesBeside(const fs::path& file) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, and the tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The process id keeps test processes that run at the same time apart. Members are initialised
    // in the order they are declared, so dir has to stay above the two paths built from it.
    const fs::path dir = fs::temp_directory_path() / ("tdgame-output-" + std::to_string(getpid()));
    const fs::path store = dir / "data" / "settings.db";
    const fs::path leaderboards = dir / "data" / "leaderboards.db";
    app::KeptFiles kept;
};

TEST_F(OutputFileTest, EveryWayToReachAKeptFileIsRefusedAndLeavesItAlone) {
    fs::create_symlink(store, dir / "link.png");
    fs::create_symlink(dir / "data", dir / "folder-link");
    fs::create_hard_link(leaderboards, dir / "hard.png");
    const fs::path cwd = fs::current_path();
    // The relative case "data/settings.db" reaches the store only from inside dir.
    fs::current_path(dir);
    struct Case {
        fs::path target;
        const char* names;
    };
    // A hard link has no target to resolve, so comparing resolved paths would miss that case; it
    // takes a comparison of the files' identity. settings.db-wal, the name SQLite gives the
    // write-ahead log of this store, is refused although the test never creates such a file.
    const Case cases[] = {
        {store, "the settings store"},
        {dir / "data" / ".." / "data" / "settings.db", "the settings store"},
        {"data/settings.db", "the settings store"},
        {dir / "link.png", "the settings store"},
        {dir / "folder-link" / "settings.db", "the settings store"},
        {dir / "data" / "settings.db-wal", "the settings store"},
        {leaderboards, "the leaderboards file"},
        {dir / "hard.png", "the leaderboards file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto error = app::writeOutputFile(c.target, "PNG", kept);
        ASSERT_TRUE(error);
        // The message quotes the target as the caller gave it, not the path it resolves to, and
        // then names the kept file behind it.
        EXPECT_THAT(*error, testing::HasSubstr(std::string("refusing to write ") +
                                               c.target.string() + ": it is " + c.names));
    }
    fs::current_path(cwd);
    EXPECT_EQ(readText(store), "records");
    EXPECT_EQ(readText(leaderboards), "scores");
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(namesBeside(store), (std::vector<std::string>{"leaderboards.db", "settings.db"}));
}

TEST_F(OutputFileTest, TheDefaultStoreIsKeptWhateverStoreTheRunUses) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
    // Without a store path the default files under XDG_DATA_HOME are still kept. The home folder
    // is never created, so a refusal cannot depend on the files being there.
    const app::KeptFiles inMemory = app::KeptFiles::of(std::nullopt);
    const auto storeRefusal = inMemory.refusal(dir / "home" / "tdgame" / "settings.db");
    const auto boardsRefusal = inMemory.refusal(dir / "home" / "tdgame" / "leaderboards.db");
    // The environment is put back before the first check. A variable that was unset is unset
    // again, not left empty.
    if (before) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(storeRefusal);
    EXPECT_TRUE(boardsRefusal);
    EXPECT_FALSE(inMemory.refusal(store)) << "another run's store is just a file here";
}

TEST_F(OutputFileTest, AFileIsReplacedOnlyWhenWholeAndNoTemporaryFileStays) {
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "old picture";
    {
        app::OutputFile file(shot, kept);
        ASSERT_FALSE(file.error());
        file.stream() << "new ";
        EXPECT_EQ(readText(shot), "old picture") << "nothing shows before the commit";
        file.stream() << "picture";
        // commit() returns an error or nothing, so false means that the new file is in place.
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readText(shot), "new picture");
    {
        // The destructor runs without a commit here and has to drop the temporary file; otherwise
        // the list of names below would show it.
        app::OutputFile abandoned(shot, kept);
        abandoned.stream() << "half";
    }  // never committed: a write that stopped halfway
    EXPECT_EQ(readText(shot), "new picture");
    EXPECT_EQ(namesBeside(shot), (std::vector<std::string>{"data", "shot.png"}));
}

TEST_F(OutputFileTest, ALinkToAnOrdinaryFileIsReplacedItselfAndItsTargetKept) {
    std::ofstream(dir / "elsewhere.txt") << "theirs";
    // A rename replaces the directory entry, which is the link itself. Opening the link for
    // writing would have overwritten elsewhere.txt.
    fs::create_symlink(dir / "elsewhere.txt", dir / "replay.txt");
    EXPECT_FALSE(app::writeOutputFile(dir / "replay.txt", "load 0\n", kept));
    EXPECT_FALSE(fs::is_symlink(dir / "replay.txt"));
    EXPECT_EQ(readText(dir / "replay.txt"), "load 0\n");
    EXPECT_EQ(readText(dir / "elsewhere.txt"), "theirs");
}

TEST_F(OutputFileTest, AFolderThatCannotTakeTheFileIsNamedInTheReason) {
    const auto error = app::writeOutputFile(dir / "missing" / "shot.png", "PNG", kept);
    ASSERT_TRUE(error);
    EXPECT_THAT(*error,
                testing::HasSubstr("cannot write " + (dir / "missing" / "shot.png").string()));
}

// The three outputs on the command line: each refused before anything runs, exit 2, with the
// store and the leaderboards as they were.
TEST_F(OutputFileTest, TheCommandLineRefusesEveryOutputOverAKeptFile) {
    std::ofstream(dir / "script.txt") << "load 0\nframes 1\n";
    fs::create_directories(dir / "sounds");
    // Of the files the export would write, the test links just the first to the store: one bad
    // target has to stop the whole command.
    fs::create_symlink(store, app::soundExportFiles(dir / "sounds").front());
    fs::create_symlink(leaderboards, dir / "replay.txt");
    const std::string storeArgument = " --store " + store.string();
    const std::string commands[] = {
        "--script " + (dir / "script.txt").string() + " --screenshot " + store.string() +
            storeArgument,
        "--record " + (dir / "replay.txt").string() + storeArgument,
        "--export-sounds " + (dir / "sounds").string() + storeArgument,
    };
    for (const std::string& arguments : commands) {
        SCOPED_TRACE(arguments);
        // The shell empties err for each command, so a message from the run before cannot satisfy
        // the check.
        const std::string command = std::string(TD_GAME_BINARY) + " " + arguments + " 2>" +
                                    (dir / "err").string() + " >/dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED
        // holds.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_THAT(readText(dir / "err"), testing::HasSubstr("tdgame: refusing to write "));
        EXPECT_EQ(readText(store), "records");
        EXPECT_EQ(readText(leaderboards), "scores");
    }
}

}  // namespace
