// The game as a desktop program: its version, what `cmake --install` puts where and that the
// installed game plays from its own data, and a battle that pauses when the window loses focus.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BattleSession.h"
#include "app/FocusPause.h"
#include "app/GameIcon.h"

namespace battle_test {
namespace {

namespace fs = std::filesystem;

// A status of -1 means the shell did not end by a normal exit. Real exit codes run from 0 to 255,
// so -1 cannot be mistaken for one.
struct ShellRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so an empty result does not prove that
// the file exists.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The redirections go after the command, so pass a single command: in "a; b" they would catch the
// output of b alone. The scratch directory has to exist already, or the shell cannot open the two
// files and does not run the command. Each call overwrites the output of the one before.
ShellRun shell(const std::string& command, const fs::path& scratch) {
    const int raw = std::system(
        (command + " >" + (scratch / "out").string() + " 2>" + (scratch / "err").string()).c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked before
    // tests compare it.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(scratch / "out"), slurp(scratch / "err")};
}

TEST(Desktop, VersionIsOneLine) {
    const fs::path scratch =
        fs::temp_directory_path() / ("tdgame-version-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const ShellRun run = shell(std::string(TD_GAME_BINARY) + " --version", scratch);
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a starts-with check. A miss gives npos, not 0.
    EXPECT_EQ(run.out.rfind("tdgame ", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_EQ(run.err, "");
    fs::remove_all(scratch);
}

TEST(Desktop, TheInstalledGameHasItsMenuEntryIconAndDataAndPlaysFromThem) {
    const fs::path prefix =
        fs::temp_directory_path() / ("tdgame-install-" + std::to_string(getpid()));
    // A failed ASSERT leaves this directory behind, and process ids come round again. Clearing it
    // first means the files found below were put there by this install.
    fs::remove_all(prefix);
    fs::create_directories(prefix);
    const fs::path scratch = prefix / "scratch";
    fs::create_directories(scratch);
    const ShellRun install = shell(
        "cmake --install " + std::string(TD_BUILD_DIR) + " --prefix " + prefix.string(), scratch);
    ASSERT_EQ(install.status, 0) << install.err;

    for (const char* file :
         {"bin/tdgame", "share/tdgame/data/board.json", "share/tdgame/data/text",
          "share/applications/tdgame.desktop", "share/icons/hicolor/scalable/apps/tdgame.svg"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    const std::string entry = slurp(prefix / "share/applications/tdgame.desktop");
    EXPECT_NE(entry.find("Exec=tdgame"), std::string::npos);
    EXPECT_NE(entry.find("Icon=tdgame"), std::string::npos);
    EXPECT_NE(slurp(prefix / "share/icons/hicolor/scalable/apps/tdgame.svg").find("<svg"),
              std::string::npos);

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(scratch / "play.txt") << "set TutorialDone int 1\nload 1\nframes 3\n";
    const std::string game = (prefix / "bin/tdgame").string();
    // Dropping TDGAME_DATA from the environment keeps a value inherited from the test run from
    // having a say in which data the game loads.
    const std::string play =
        "env -u TDGAME_DATA " + game + " --headless --script " + (scratch / "play.txt").string();
    ShellRun run = shell(play, scratch);
    EXPECT_EQ(run.status, 0) << run.err;

    // It reads the installed copy: a broken one stops it, naming that file.
    std::ofstream(prefix / "share/tdgame/data/board.json") << "{ broken";
    // The same command passed a moment ago, so the damaged board.json is the one difference. A
    // game that read its data from elsewhere would still succeed here.
    run = shell(play, scratch);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find((prefix / "share/tdgame/data/board.json").string()), std::string::npos)
        << run.err;
    fs::remove_all(prefix);
}

TEST(Desktop, TheIconIsADiamondOnADarkSquareWithClearCorners) {
    const int size = 64;
    const std::vector<uint8_t> pixels = app::drawGameIcon(size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size * 4));
    // Pixels are stored row by row, four bytes each, with red at offset 0 and alpha at offset 3.
    // For (4, 32) in the 64-pixel icon the index is (32 * 64 + 4) * 4 = 8208.
    const auto at = [&](int x, int y) { return &pixels[static_cast<size_t>((y * size + x) * 4)]; };
    EXPECT_EQ(at(0, 0)[3], 0) << "the corners are see-through";
    EXPECT_GT(at(size / 2, size / 2)[0], 200) << "gold in the middle";
    EXPECT_LT(at(4, size / 2)[0], 60) << "dark at the edge";
    EXPECT_EQ(at(4, size / 2)[3], 255);
}

class FocusLoss : public BattleSession {};

TEST_F(FocusLoss, PausesARunningBattleAndGettingItBackDoesNotResume) {
    startBattle("Easy");
    run("seconds 2.5");
    app::pauseForFocusLoss(session.engine());
    json state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], true);
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1) << "as the pause button would";
    // The call must work one way: a plain pause toggle would start the battle again on the second
    // loss.
    app::pauseForFocusLoss(session.engine());
    frames(30);
    state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], true) << "a second loss does not resume it";
    // The sound of the first pause is already in the earlier dump, so an empty list here shows
    // that the second call played nothing more.
    EXPECT_TRUE(state["sounds"].empty());
}

TEST_F(FocusLoss, LeavesTheTitleAndAHeldBattleAlone) {
    run("load 0");
    frames(2);
    app::pauseForFocusLoss(session.engine());
    EXPECT_EQ(scene().index(), 0);

    startBattle("Easy");
    run("seconds 2.5");
    tapOn("damageUpgradeButton");
    // Checked first, so that a tap which failed to open the window is not mistaken for a fault in
    // the focus handling.
    ASSERT_TRUE(game::BattleFlags::boxIsOpen);
    app::pauseForFocusLoss(session.engine());
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "a window holds the battle already";
}

}  // namespace
}  // namespace battle_test
