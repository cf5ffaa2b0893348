// A broken install: missing or damaged game data stops the game at start-up with one message
// naming the file, in the window and headless alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Starts the real game binary on a private copy of its data and checks the exit status and error
// text. The fixture makes that copy together with a three-frame script, a test damages the copy
// through the file helpers, and run() points the game at it and collects the result. The tests
// share no folder contents, because the fixture is rebuilt for each of them. Within the table test
// the cases do share the copy, so it has to be restored before each new damage.
struct StartResult {
    int status = -1;
    std::string err;
};

class BrokenData : public ::testing::Test {
protected:
    // Leftovers under the same process number are cleared first, because fs::copy without an
    // overwrite option fails on files that already exist.
    BrokenData() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(TD_DATA_DIR, data_, fs::copy_options::recursive);
        std::ofstream(script_) << "load 0\nframes 3\n";
    }
    ~BrokenData() override { fs::remove_all(dir_); }

    // The game on the data copy: headless on a short script, or in a window (which the check
    // stops before it opens, so no display is needed).
    StartResult run(bool headless) {
        // A window run gets no script and so no frame count to end it. It must only be started on
        // damaged data, where the start-up check ends the process.
        const std::string mode =
            headless ? "--headless --script " + script_.string() : std::string("--window 64x64");
        // The leading assignment sets TDGAME_DATA for this one command and leaves the test's own
        // environment alone.
        const std::string command = "TDGAME_DATA=" + data_.string() + " " + TD_GAME_BINARY + " " +
                                    mode + " >/dev/null 2>" + (dir_ / "err").string();
        const int raw = std::system(command.c_str());
        StartResult result;
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256 and WEXITSTATUS turns it back into 1. A command ended by a signal gives -1 or the
        // shell's 128 plus the signal number, so it cannot pass for 0 or 1.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(dir_ / "err");
        std::ostringstream text;
        text << in.rdbuf();
        result.err = text.str();
        return result;
    }

    void write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before the game starts.
        std::ofstream(data_ / relative, std::ios::binary | std::ios::trunc) << text;
    }
    std::string read(const std::string& relative) {
        std::ifstream in(data_ / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first `from` in the file with `to`; the file must hold it.
    void replaceFirst(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = read(relative);
        const auto at = text.find(from);
        // A failed ASSERT returns from this helper only. The file then stays as it was and the
        // calling test runs on, already marked as failed.
        ASSERT_NE(at, std::string::npos) << relative << " holds no " << from;
        write(relative, text.replace(at, from.size(), to));
    }

    // The process number keeps test processes running at the same time apart. This member must
    // stay above data_ and script_, which are built from it in declaration order.
    const fs::path dir_ =
        fs::temp_directory_path() / ("tdgame-broken-data-" + std::to_string(::getpid()));
    const fs::path data_ = dir_ / "data";
    const fs::path script_ = dir_ / "script.txt";
};

TEST_F(BrokenData, TheIntactDataStartsTheGame) {
    // The control run: it shows that the copy and the script start cleanly, so the failures in the
    // other test come from the damage.
    const StartResult result = run(true);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

TEST_F(BrokenData, EachBreakStopsStartUpWithOneLineNamingTheFileAndTheFault) {
    const std::string main = "text/localizationMainXML.xml";
    struct Case {
        const char* what;
        // The lambdas capture the fixture and the local `main` by reference, so they may only be
        // called while this test body runs.
        std::function<void()> breakIt;
        std::string file;
        std::string fault;
    };
    const Case cases[] = {
        {"missing battle texts", [&] { fs::remove(data_ / main); }, main,
         "cannot be read: No such file or directory"},
        {"battle texts a folder",
         [&] {
             // The file has to go first, since no folder can be made under a name that a file
             // still holds.
             fs::remove(data_ / main);
             fs::create_directory(data_ / main);
         },
         main, "is a directory"},
        {"battle texts cut short", [&] { write(main, read(main).substr(0, 2000)); }, main,
         "not well-formed XML"},
        {"battle texts without English",
         [&] {
             std::string text = read(main);
             const auto at = text.find("<language key=\"enEN\"");
             ASSERT_NE(at, std::string::npos);
             // The opening `<language key="enEN"` is exactly 20 characters long and its
             // replacement has the same length, so the XML stays well formed and just the language
             // is gone.
             text.replace(at, 20, "<language key=\"frFR\"");
             write(main, text);
         },
         main, "no language \"enEN\""},
        {"title texts empty", [&] { write("text/localizationIntroXML.xml", ""); },
         "text/localizationIntroXML.xml", "localizationIntroXML"},
        {"tutorial texts missing", [&] { fs::remove(data_ / "text/localizationTutorialXML.xml"); },
         "text/localizationTutorialXML.xml", "cannot be read"},
        {"waves not JSON", [&] { write("waves.json", "{"); }, "waves.json", "not valid JSON"},
        {"sounds missing", [&] { fs::remove(data_ / "sounds.json"); }, "sounds.json", ""},
        // Values of the right type far outside what the game can play.
        {"a sound a hundred million times as loud",
         [&] { replaceFirst("sounds.json", "\"volume\": 0.8", "\"volume\": 1e8"); }, "sounds.json",
         "\"volume\" must be a number from 0 to 4"},
        {"a sound pitched two billion times up",
         [&] { replaceFirst("sounds.json", "\"pitch\": 1.0", "\"pitch\": 2.1e9"); }, "sounds.json",
         "\"pitch\" must be a number from 0.125 to 8"},
        {"a looping flag as a number",
         [&] { replaceFirst("sounds.json", "\"loop\": true", "\"loop\": 1"); }, "sounds.json",
         "\"loop\" must be true or false, not 1"},
        {"a node at 2^31", [&] { replaceFirst("board.json", "\"x\": 6", "\"x\": 2147483648"); },
         "board.json", "node 0: \"x\" must be a number from -1000 to 1000"},
        {"no node size", [&] { replaceFirst("board.json", "\"nodeSize\": 1.6,", ""); },
         "board.json", "\"nodeSize\" is missing; it must be a number above 0"},
        {"heroes empty object", [&] { write("heroes.json", "{}"); }, "heroes.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data_);
        fs::copy(TD_DATA_DIR, data_, fs::copy_options::recursive);
        c.breakIt();
        for (const bool headless : {true, false}) {
            SCOPED_TRACE(headless ? "headless" : "window");
            const StartResult result = run(headless);
            EXPECT_EQ(result.status, 1);
            // One newline in all means one message and nothing after it, such as a second error
            // caused by the first.
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            EXPECT_THAT(result.err, testing::StartsWith("tdgame: " + (data_ / c.file).string()));
            EXPECT_THAT(result.err, testing::HasSubstr(c.fault));
        }
    }
}

}  // namespace
