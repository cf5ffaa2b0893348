// The headless driver as a script author meets it: the real binary, a script file, its output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Journal.h"

namespace {

// Checks the headless driver from two sides. The DriverBinary tests write a script to a scratch
// folder, start the real binary through the shell and read back its exit status, output and
// errors. The DriverInProcess tests feed single lines to a driver in the test's own process, where
// the session can be inspected directly. Runs of the binary reuse the same file names, so each
// result is read into memory before the next run overwrites it.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Creating a folder that exists already does nothing, so repeated calls in one process return the
// same folder with its files still in it. The store test needs this to find its file again.
std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("tdgame-driver-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the real game binary with these arguments, as a shell would.
RunResult runGame(const std::string& args) {
    const auto dir = scratchDir();
    // Output and errors go to separate files, so a dump can be parsed as JSON without messages
    // mixed in.
    const std::string command = std::string(TD_GAME_BINARY) + " " + args + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(dir / "out");
    result.err = slurp(dir / "err");
    return result;
}

// Runs the real game binary on a script.
RunResult runBinary(const std::string& script, const std::string& extraArgs = "") {
    const auto scriptFile = scratchDir() / "script.txt";
    // The string is written by its length and in binary mode, so zero bytes, byte-order marks and
    // broken UTF-8 reach the driver unchanged.
    std::ofstream(scriptFile, std::ios::binary) << script;
    return runGame("--headless --script " + scriptFile.string() + " " + extraArgs);
}

TEST(DriverBinary, SetKeysThenDumpShowsThemTyped) {
    const RunResult run = runBinary(
        "# keys of all three types\n"
        "set Difficulty string Easy\n"
        "set PlayerName string \"Kim Min Ji\"\n"
        "set EasyRoundsPlayed int 3\n"
        "set Speed float 2\n"
        "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["store"]["Difficulty"], nlohmann::json::array({"string", "Easy"}));
    EXPECT_EQ(dump["store"]["PlayerName"], nlohmann::json::array({"string", "Kim Min Ji"}));
    EXPECT_EQ(dump["store"]["EasyRoundsPlayed"], nlohmann::json::array({"int", 3}));
    // The JSON library treats 2 and 2.0 as equal, so it is the type name beside the number that
    // tells a float key from an int key.
    EXPECT_EQ(dump["store"]["Speed"], nlohmann::json::array({"float", 2.0}));
}

TEST(DriverBinary, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
    const RunResult run = runBinary("\xEF\xBB\xBFset Language string enEN\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["store"]["Language"],
              nlohmann::json::array({"string", "enEN"}));
}

TEST(DriverBinary, MalformedLineExitsTwoNamingTheLine) {
    struct Case {
        std::string script;
        const char* expected;
    };
    // Many numbers sit just past a limit. 4294967297 is 2^32 + 1 and would turn into the valid
    // scene 1 if cut to 32 bits; 4294967296 would turn into node 0. The limit of 35791394 seconds
    // is 2147483640 frames at 60 a second, and one second more would overflow a 32-bit count.
    // Blank lines count towards the line number, as the second case shows. In the last case the
    // literal is split after \xBF because the f of "frames" would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"frames 1\nfly away\n", "line 2: unknown command: fly"},
        {"\n\nframes many\n", "line 3: frames needs a count"},
        {"set Key double 1\n", "line 1: unknown value type: double"},
        {"set Key int 12x\n", "line 1: not a 32-bit integer: 12x"},
        {"set Key string \"open\n", "line 1: unclosed quote"},
        {"load 7\n", "line 1: load needs a scene number"},
        {"load 1\ncall NoSuchThing.Go\n", "line 2: no live component of class NoSuchThing"},
        {"clock 1000\n", "line 1: clock needs a millisecond"},
        {"touch sideways 1 2\n", "line 1: touch needs down, move or up"},
        // Numbers out of range are refused, never cut to size.
        {"seconds 1e300\n", "line 1: seconds needs a number from 0 to 35791394"},
        {"seconds -1\n", "line 1: seconds needs a number from 0"},
        {"seconds nan\n", "line 1: seconds needs a number from 0"},
        {"frames 2147483648\n", "line 1: frames needs a count from 0 to 2147483647"},
        {"frames -3\n", "line 1: frames needs a count"},
        {"load 4294967297\n", "line 1: load needs a scene number"},
        {"load 1\ntap 4294967296\n", "line 2: tap needs a board node number"},
        {"load 1\ntap -1\n", "line 2: no board node -1"},
        {"set X float 1e39\n", "line 1: not a 32-bit float"},
        {"set X float -3.5e38\n", "line 1: not a 32-bit float"},
        {"set X float inf\n", "line 1: not a 32-bit float"},
        {"set X int 2147483648\n", "line 1: not a 32-bit integer"},
        {"set X int +5\n", "line 1: not a 32-bit integer"},
        {"touch down 1e39 5\n", "line 1: touch needs a position"},
        {"clock -1\n", "line 1: clock needs a millisecond"},
        {"screen 1279\n", "line 1: screen needs a height from 1280 to 1680"},
        {"screen 1681\n", "line 1: screen needs a height from 1280 to 1680"},
        {"screen tall\n", "line 1: screen needs the screen's height"},
        {"set TutorialDone int 1\nload 1\nframes 1\ntap 19\n", "line 4: board node 19 at ("},
        {"set TutorialDone int 1\nload 1\nframes 1\ncall Quest.damageBuff 2147483647\n",
         "line 4: Quest.damageBuff needs whole seconds from 0 to 16777216"},
        {"set TutorialDone int 1\nload 1\nframes 1\ncall Quest.damageBuff -1\n",
         "line 4: Quest.damageBuff needs whole seconds from 0 to 16777216"},
        // A byte-order mark is only taken off the first line.
        {"frames 1\n\xEF\xBB\xBF"
         "frames 1\n",
         "line 2: unknown command: \xEF\xBB\xBF"
         "frames"},
    };
    for (const Case& c : cases) {
        const RunResult run = runBinary(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The expected texts may therefore leave out the end of the message.
        EXPECT_EQ(run.err.rfind(c.expected, 0), 0u)
            << "script: " << c.script << "\nerr: " << run.err;
    }
}

TEST(DriverBinary, ControlCharactersInAReasonAreEscaped) {
    // The explicit length of 9 keeps the zero byte and what follows it; built from the bare
    // literal, the string would end after "fly".
    const RunResult run = runBinary(std::string("fly\0\x1b[2J\n", 9));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "line 1: unknown command: fly\\x00\\x1b[2J\n");
}

TEST(DriverBinary, ScriptThatCannotBeReadExitsTwoWithTheReason) {
    const auto dir = scratchDir();
    struct Case {
        std::string script;
        const char* expected;
    };
    // /dev/zero never ends and holds no line break, so only the length limit can stop the read.
    // /proc/self/mem can be opened but fails on the first read, which separates a read error from
    // an open error.
    const Case cases[] = {
        {dir.string(), "it is a directory"},
        {(dir / "no-such-script.txt").string(), "No such file or directory"},
        {"/dev/zero", "line 1: longer than 65536 bytes: not a driver script"},
        {"/proc/self/mem", "line 1: the script cannot be read: "},
    };
    for (const Case& c : cases) {
        const RunResult run = runGame("--headless --script " + c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        // The reason is looked for anywhere in the text, because the first two cases do not spell
        // out what comes before it.
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.script << ": " << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A long binary file without line breaks stops at the first line too.
    std::string binary(300000, '\x01');
    const RunResult run = runBinary(binary);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "line 1: longer than 65536 bytes: not a driver script\n");
}

TEST(DriverBinary, EmptyPathArgumentsAreRefused) {
    for (const char* option : {"--store", "--script"}) {
        // The quotes make the shell pass an empty argument; without them the option would have no
        // argument at all. In the --script round the option appears twice, and the empty second
        // one must still be refused.
        const RunResult run =
            runGame(std::string("--headless --script /dev/null ") + option + " ''");
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.err.rfind(std::string("tdgame: ") + option + " needs a file", 0), 0u)
            << run.err;
    }
}

TEST(DriverBinary, StoreFileKeepsValuesBetweenRuns) {
    const auto store = scratchDir() / "store.db";
    // A store left in the folder would let the second run pass on old values, so the first run has
    // to start without one.
    std::filesystem::remove(store);
    ASSERT_EQ(runBinary("set MaxWave int 12\n", "--store " + store.string()).status, 0);
    const RunResult second = runBinary("dump\n", "--store " + store.string());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out)["store"]["MaxWave"],
              nlohmann::json::array({"int", 12}));
}

TEST(DriverBinary, WithoutStoreEveryRunStartsEmpty) {
    ASSERT_EQ(runBinary("set A int 1\n").status, 0);
    const RunResult run = runBinary("dump\n");
    EXPECT_TRUE(nlohmann::json::parse(run.out)["store"].empty());
}

// The same driver in process, for what needs a look at the session.
class DriverInProcess : public ::testing::Test {
protected:
    // Members are built in declaration order and driver is constructed from session and out, so
    // both must stay above it.
    app::GameSession session{std::nullopt};
    std::ostringstream out;
    app::HeadlessDriver driver{session, out};

    // The stream keeps everything printed since the test began and a dump is a single line, so the
    // last line is the newest dump. With no output yet, the parse throws and the test fails.
    nlohmann::json lastDump() {
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line)) {
            last = line;
        }
        return nlohmann::json::parse(last);
    }
};

TEST_F(DriverInProcess, FramesAndSecondsAdvanceTimeInSixtiethsOfASecond) {
    // A result that converts to false means the line was accepted; the tests here stop at the
    // first line that is not.
    ASSERT_FALSE(driver.runLine("frames 30"));
    ASSERT_FALSE(driver.runLine("seconds 1.5"));
    ASSERT_FALSE(driver.runLine("dump"));
    const auto dump = lastDump();
    // 30 frames plus 1.5 s × 60 = 90 frames make 120, which is 2.0 s of time.
    EXPECT_EQ(dump["frame"], 120);
    EXPECT_NEAR(dump["realTime"].get<double>(), 2.0, 1e-9);
    EXPECT_TRUE(dump["scene"].is_null());
}

TEST_F(DriverInProcess, FloatsReadBackAsTheSameSingle) {
    ASSERT_FALSE(driver.runLine("set Ratio float 0.1"));
    ASSERT_FALSE(driver.runLine("dump"));
    const auto value = lastDump()["store"]["Ratio"][1].get<double>();
    EXPECT_EQ(static_cast<float>(value), 0.1f);
    // Widened to a double, the single 0.1f is 0.10000000149011612. The text check makes sure the
    // dump prints the short form, while the cast above shows that no precision is lost.
    EXPECT_NE(out.str().find("[\"float\",0.1]"), std::string::npos) << out.str();
}

TEST_F(DriverInProcess, LoadsEachScene) {
    // All three loads go to the same session, so the later ones also test replacing a scene that
    // is already loaded.
    for (int scene : {0, 1, 2}) {
        ASSERT_FALSE(driver.runLine("load " + std::to_string(scene)));
        ASSERT_FALSE(driver.runLine("dump"));
        EXPECT_EQ(lastDump()["scene"], scene);
    }
}

TEST_F(DriverInProcess, ClockFixesTheMillisecondSeed) {
    ASSERT_FALSE(driver.runLine("clock 417"));
    EXPECT_EQ(session.engine().clock().millisecondOfLocalTime(), 417);
    ASSERT_FALSE(driver.runLine("clock real"));
    // The real clock gives a different value on each run, so only its range can be checked.
    const int ms = session.engine().clock().millisecondOfLocalTime();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
}

TEST_F(DriverInProcess, DumpIsValidUtf8WhateverBytesCameIn) {
    ASSERT_FALSE(driver.runLine("set PlayerName string \"Kim\xff\xfe\""));
    ASSERT_FALSE(driver.runLine("set \xc0Key int 1"));
    // This text goes straight into the journal, so the dump itself has to repair it. The bytes
    // \xe2\x82 begin a three-byte character whose last byte is absent, and the pair becomes one
    // replacement character, while \xff and \xfe above become one each.
    engine::Journal::record("alerts", {"HERO \xe2\x82 RETIRED"});
    ASSERT_FALSE(driver.runLine("dump"));
    const auto dump = lastDump();  // parsing checks the whole line is valid UTF-8
    EXPECT_EQ(dump["store"]["PlayerName"], nlohmann::json::array({"string", "Kim\uFFFD\uFFFD"}));
    EXPECT_TRUE(dump["store"].contains("\uFFFDKey"));
    EXPECT_EQ(dump["alerts"], nlohmann::json::array({"HERO \uFFFD RETIRED"}));
}

}  // namespace
