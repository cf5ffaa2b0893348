// The game in a real window under a virtual X display with software rendering: the battle is
// drawn and the screenshot shows it. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PngReader.h"

namespace {

namespace fs = std::filesystem;

struct WindowRun {
    int status = -1;
    std::string out;
    std::string err;
};

fs::path scratch() {
    const fs::path dir =
        fs::temp_directory_path() / ("tdgame-window-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Tests run in parallel, each starting xvfb-run; each process looks for a free display number
// from a place of its own so that two servers do not race for the same one.
std::string firstDisplayNumber() {
    return std::to_string(100 + (::getpid() % 2000) * 3);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

WindowRun runInWindow(const std::string& script, const fs::path& png, const std::string& extra = "",
                      const std::string& environment = "") {
    const fs::path dir = scratch();
    std::ofstream(dir / "script.txt") << script;
    // The display server's and GL driver's own allocations live until exit; a sanitized build
    // still checks every access, just not for those leaks.
    const std::string command =
        environment +
        " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" LIBGL_ALWAYS_SOFTWARE=1 "
        "SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
        firstDisplayNumber() + " -s \"-screen 0 720x1280x24\" " + std::string(TD_GAME_BINARY) +
        " --script " + (dir / "script.txt").string() + " --screenshot " + png.string() + " " +
        extra + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    // A display server that could not start under a loaded machine is tried again; the game's
    // own failures are not.
    WindowRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readAll(dir / "out");
        run.err = readAll(dir / "err");
        // xvfb-run also fails (status 5) when it cannot clean up its own temporary folder; the
        // game's status is lost then.
        const bool serverFailed =
            run.err.find("Xvfb failed to start") != std::string::npos ||
            run.err.find("no display available") != std::string::npos ||
            run.err.find("problem while cleaning up temporary directory") != std::string::npos;
        if (!serverFailed) {
            break;
        }
    }
    return run;
}

// How many different colours a rectangle of the image holds (fractions of the size).
size_t coloursIn(const testpng::Image& image, double left, double top, double right,
                 double bottom) {
    std::set<uint32_t> colours;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height);
         ++y) {
        for (int x = static_cast<int>(left * image.width);
             x < static_cast<int>(right * image.width); ++x) {
            const uint8_t* p = image.pixel(x, y);
            colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    return colours.size();
}

const char* kBattle =
    "set Difficulty string Easy\n"
    "set TutorialDone int 1\n"
    "load 1\n"
    "frames 150\n";

TEST(WindowSmoke, TheBattleIsDrawnInAWindow) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path png = scratch() / "battle.png";
    const WindowRun run = runInWindow(kBattle, png);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const auto image = testpng::readFile(png.string(), error);
    ASSERT_TRUE(image) << error;
    // The window was fitted to the 720 x 1280 screen, so the canvas keeps 9:16.
    EXPECT_NEAR(static_cast<double>(image->width) / image->height, 720.0 / 1280.0, 0.01);
    EXPECT_GT(coloursIn(*image, 0.0, 0.0, 1.0, 1.0), 20u) << "the screenshot is blank";
    EXPECT_GT(coloursIn(*image, 0.2, 0.35, 0.8, 0.65), 3u) << "no board in the middle";
    EXPECT_GT(coloursIn(*image, 0.0, 0.0, 1.0, 0.07), 10u) << "no counters in the bar at the top";
}

// Where two pictures of the same size differ: in how many pixels at all, in how many clearly
// (some channel off by more than `clearLevels`), and in how many squares of 2 x 2 pixels that all
// differ clearly: a shape or a patch, not a line of edge pixels.
struct PictureDifference {
    size_t pixels = 0;
    size_t clearly = 0;
    size_t clearSquares = 0;
};

PictureDifference differenceOf(const testpng::Image& a, const testpng::Image& b,
                               int clearLevels = 32) {
    PictureDifference difference;
    const auto clear = [&](int x, int y) {
        const uint8_t* p = a.pixel(x, y);
        const uint8_t* q = b.pixel(x, y);
        return std::abs(p[0] - q[0]) > clearLevels || std::abs(p[1] - q[1]) > clearLevels ||
               std::abs(p[2] - q[2]) > clearLevels;
    };
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            difference.pixels +=
                std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y)) ? 0 : 1;
            if (!clear(x, y)) {
                continue;
            }
            ++difference.clearly;
            if (x + 1 < a.width && y + 1 < a.height && clear(x + 1, y) && clear(x, y + 1) &&
                clear(x + 1, y + 1)) {
                ++difference.clearSquares;
            }
        }
    }
    return difference;
}

// The renderer's lean way leaves out what the camera and the interface's opaque bars hide, draws
// small round shapes with fewer sides (their outlines within half a pixel), sorts meshes nearest
// first, draws copies of a mesh in one call and draws of the interface's texts only their ink. Side
// by side the two pictures look the same: what differs is faint shading on the simpler shapes and
// single pixels along their edges and where two surfaces meet at the same depth, never a shape or
// a patch. Checked in the close view the battle starts in, with the whole board in view and enemies
// on the path, on a help page with its picture and with the information window's portrait partly
// beyond the screen's edge.
TEST(WindowSmoke, LeanDrawingShowsThePicturePlainDrawingShows) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string battle = std::string(kBattle) +
                               "call GameManager.skipSlot\n"
                               "clock 101\ntap 0\ncall Node.BuildUnit\nframes 8\ntap 0\n"
                               "clock 490\ntap 1\ncall Node.BuildUnit\nframes 8\ntap 1\n"
                               "clock 879\ntap 5\ncall Node.BuildUnit\nframes 8\ntap 5\n";
    const struct {
        const char* view;
        std::string script;
    } views[] = {
        {"close", battle + "frames 400\n"},
        {"whole", battle + "frames 1300\ncall CameraControl.SettingsCameraButton\nframes 60\n"},
        // A help page's picture camera draws its models into the page.
        {"help", std::string(kBattle) +
                     "call GameManager.Pause\nframes 5\ncall GameManager.Tutorial\nframes 30\n"},
        // The information window sliding in: its portrait is drawn only where it is on the screen.
        {"portrait", std::string(kBattle) + "touch down 590 1214\ntouch up 590 1214\nframes 3\n"},
    };
    for (const auto& [view, script] : views) {
        SCOPED_TRACE(view);
        std::optional<testpng::Image> pictures[2];
        for (const int plain : {0, 1}) {
            const fs::path png =
                scratch() / (std::string(view) + "-drawn-" + std::to_string(plain) + ".png");
            const WindowRun run =
                runInWindow(script, png, "", "TD_PLAIN_DRAWING=" + std::to_string(plain));
            ASSERT_EQ(run.status, 0) << run.err;
            std::string error;
            pictures[plain] = testpng::readFile(png.string(), error);
            ASSERT_TRUE(pictures[plain]) << error;
        }
        const testpng::Image& lean = *pictures[0];
        const testpng::Image& plain = *pictures[1];
        ASSERT_EQ(lean.width, plain.width);
        ASSERT_EQ(lean.height, plain.height);
        EXPECT_GT(coloursIn(lean, 0.2, 0.35, 0.8, 0.65), 3u) << "no board in the middle";
        EXPECT_GT(coloursIn(lean, 0.0, 0.0, 1.0, 0.07), 10u) << "no counters in the bar at the top";
        const size_t pixels = lean.rgba.size() / 4;
        const PictureDifference difference = differenceOf(lean, plain);
        EXPECT_LE(difference.pixels, pixels / 100) << difference.pixels << " pixels differ";
        EXPECT_LE(difference.clearly, pixels / 1000) << difference.clearly << " differ clearly";
        EXPECT_EQ(difference.clearSquares, 0u) << "a shape or a patch differs";
    }
}

// The information window's living portrait is drawn where the interface reaches the window, so a
// window opened over it covers it from the very frame it opens, in both ways of drawing. The
// player opens the window with its button (the portrait shows the first wave's enemy), then the
// upgrade window over it; the screenshot is that frame.
TEST(WindowSmoke, AWindowOpenedOverThePortraitCoversItAtOnce) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string opened = std::string(kBattle) +
                               "touch down 590 1214\ntouch up 590 1214\n"  // HERO INFO
                               "frames 30\n";
    const std::string covered = opened + "touch down 130 1214\ntouch up 130 1214\n";  // UPGRADE
    // Inside the portrait, where the upgrade window shows only its plain background.
    const auto portraitColours = [](const testpng::Image& image) {
        return coloursIn(image, 0.09, 0.68, 0.2, 0.715);
    };
    std::optional<testpng::Image> shots[3];
    const struct {
        const std::string* script;
        const char* environment;
    } runs[] = {{&opened, ""}, {&covered, ""}, {&covered, "TD_PLAIN_DRAWING=1"}};
    for (int i = 0; i < 3; ++i) {
        const fs::path png = scratch() / ("portrait-" + std::to_string(i) + ".png");
        const WindowRun run = runInWindow(*runs[i].script, png, "", runs[i].environment);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string error;
        shots[i] = testpng::readFile(png.string(), error);
        ASSERT_TRUE(shots[i]) << error;
    }
    EXPECT_GT(portraitColours(*shots[0]), 20u) << "the portrait shows no model";
    EXPECT_LE(portraitColours(*shots[1]), 2u) << "the portrait is drawn over the upgrade window";
    EXPECT_LE(portraitColours(*shots[2]), 2u) << "plain drawing: the portrait is drawn over it";
    const PictureDifference difference = differenceOf(*shots[1], *shots[2]);
    EXPECT_EQ(difference.clearSquares, 0u) << "lean and plain drawing differ in a shape or patch";
}

// A player's way in: touch the title, pick Easy, confirm; the battle loads and is drawn. The
// touches are canvas pixels of the title's buttons (the whole screen, Easy, Yes); the welcome
// window was closed in an earlier run.
TEST(WindowSmoke, TouchesLeadFromTheTitleIntoTheBattle) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const char* script =
        "set TutorialDone int 1\n"
        "set Promo int 0\n"
        "load 0\n"
        "seconds 3.5\n"
        "touch down 360 640\ntouch up 360 640\n"
        "seconds 4.2\n"
        "touch down 360 390\ntouch up 360 390\n"
        "frames 2\n"
        "touch down 230 755\ntouch up 230 755\n"
        "seconds 6\n"
        "dump\n";
    const fs::path png = scratch() / "title-to-battle.png";
    const WindowRun run = runInWindow(script, png);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"scene\":1,"), std::string::npos) << run.out.substr(0, 200);
    EXPECT_NE(run.out.find("\"difficulty\":\"Easy\""), std::string::npos);
    std::string error;
    const auto image = testpng::readFile(png.string(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_GT(coloursIn(*image, 0.2, 0.35, 0.8, 0.65), 3u) << "no board in the middle";
}

TEST(WindowSmoke, ASmallWindowKeepsTheCanvasInProportion) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path png = scratch() / "small.png";
    const WindowRun run = runInWindow(kBattle, png, "--window 500x400");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const auto image = testpng::readFile(png.string(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->height, 400);
    EXPECT_EQ(image->width, 225);
    EXPECT_GT(coloursIn(*image, 0.0, 0.0, 1.0, 0.07), 5u);
}

TEST(WindowSmoke, AScriptErrorInTheWindowFailsLikeHeadless) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path png = scratch() / "never.png";
    fs::remove(png);
    const WindowRun run = runInWindow("load 1\nfly away\n", png);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2: unknown command: fly"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST(WindowSmoke, WithoutADisplayOneLineSaysSoAndTheGameFails) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(TD_GAME_BINARY) + " >/dev/null 2>" +
                                (scratch() / "err").string();
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 0);
    std::ifstream in(scratch() / "err");
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("tdgame: no display available"), std::string::npos) << first;
    EXPECT_NE(first.find("--headless --script FILE"), std::string::npos) << first;
    std::string more;
    EXPECT_FALSE(std::getline(in, more)) << "a second line: " << more;
}

// The caret of the name entry stands just after the typed name, which the field centres, and
// nowhere else in the field.
TEST(WindowSmoke, TheNameCaretFollowsTheCentredName) {
    if (!haveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path png = scratch() / "name.png";
    // 3.3 s of real time at the end: the caret blinks on for the first 0.6 s of every second.
    const WindowRun run = runInWindow(
        "load 0\n"
        "seconds 3\n"
        "call TitleSceneManager.OpenUsernameScreen\n"
        "touch down 360 610\n"
        "touch up 360 610\n"
        "text type \"Bo\"\n"
        "frames 16\n",
        png);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const auto image = testpng::readFile(png.string(), error);
    ASSERT_TRUE(image) << error;
    // In canvas pixels the white field spans x 90 to 630 and y 565 to 655; the name and the
    // caret are dark on it. The window may be smaller than the canvas.
    const double scale = image->width / 720.0;
    const auto at = [scale](int canvas) { return static_cast<int>(canvas * scale); };
    std::vector<int> darkColumns;
    for (int x = at(100); x < at(620); ++x) {
        for (int y = at(580); y < at(640); ++y) {
            const uint8_t* p = image->pixel(x, y);
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) {
                darkColumns.push_back(x);
                break;
            }
        }
    }
    ASSERT_FALSE(darkColumns.empty()) << "no name in the field";
    EXPECT_GT(darkColumns.front(), at(300)) << "the name is centred";
    EXPECT_LT(darkColumns.back(), at(420))
        << "the caret stands after the name, not at the field's end";
    // The caret is a separate stroke a few pixels after the last letter.
    bool gap = false;
    for (size_t i = 1; i < darkColumns.size(); ++i) {
        gap = gap ||
              (darkColumns[i] - darkColumns[i - 1] > 1 && darkColumns.back() - darkColumns[i] < 6);
    }
    EXPECT_TRUE(gap) << "no caret after the name";
}

}  // namespace
