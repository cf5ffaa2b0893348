// A player whose disk refuses every write: each button still does all it does, the game says
// once that settings cannot be saved, and writes them when the disk has room again. At start-up
// such a disk (a file size limit in a child process) plays the store read-only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BattleSession.h"
#include "game/battle/GameManager.h"
#include "game/effects/AlertText.h"
#include "game/effects/UnsavedSettingsNotice.h"
#include "game/state/RecordSaver.h"

namespace battle_test {
namespace {

class FullDisk : public BattleSession {
protected:
    FullDisk() {
        game::RecordSaver::reset();
        game::UnsavedSettingsNotice::toldOnStderr = false;
        game::UnsavedSettingsNotice::shownOnScreen = false;
        game::AlertText::AlertTextBool = false;
    }
    ~FullDisk() override { store().failWritesForTesting(""); }

    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string textOf(const std::string& name) {
        return scene().find(name)->getComponent<engine::Text>()->text();
    }
    // Runs frames until `condition` holds, at most `seconds`.
    void waitFor(const std::function<bool()>& condition, double seconds, const char* what) {
        ASSERT_NE(framesUntil(condition, static_cast<int>(seconds * kFramesPerSecond)), -1)
            << what << " did not happen within " << seconds << " s";
    }
    // Dumps the state and keeps the alerts shown since the last dump in `alerts`.
    json look() {
        json state = dump();
        for (const json& alert : state["alerts"]) {
            alerts.push_back(alert);
        }
        return state;
    }

    std::vector<std::string> alerts;
};

TEST_F(FullDisk, EveryButtonFinishesWhatItDoesAndThePlayerIsToldOnce) {
    // A player who has played before; then the disk fills up.
    store().setInt("TutorialDone", 1);
    store().setString("Language", "krKR");
    store().failWritesForTesting("disk I/O error");
    testing::internal::CaptureStderr();

    run("load 0");
    run("seconds 3.2");
    tapOn("TitleScreen");
    waitFor([&] { return !shown("FadeInOutScreen"); }, 5, "the difficulty screen");
    look();

    // The welcome window closes.
    ASSERT_TRUE(shown("PromoPanel"));
    tapOn("PromoCloseButton");
    EXPECT_FALSE(shown("PromoPanel"));
    EXPECT_EQ(stored(look(), "Promo"), intEntry(0)) << "kept for this run";

    // The name entry's Done takes the name and closes the panel.
    tapOn("ChangeNameButton");
    tapOn("UsernameField");
    session.uiEvents().typeText("Ann");
    frames(1);
    tapOn("UsernameDoneButton");
    EXPECT_FALSE(shown("SetUsernameScreen"));
    EXPECT_THAT(textOf("Greeting"), testing::StartsWith("Yo Ann"));
    EXPECT_EQ(stored(look(), "PlayerName"), stringEntry("Ann"));

    // The title's language button switches the texts.
    tapOn("EnglishButton");
    json state = look();
    EXPECT_EQ(stored(state, "Language"), stringEntry("enEN"));
    EXPECT_EQ(textOf("selectMode"), translated("enEN", "selectMode"));

    // Easy opens the confirmation, and Yes starts the battle.
    tapOn("EasyButton");
    ASSERT_TRUE(shown("ConfirmationWindow"));
    tapOn("ConfirmYes");
    waitFor([&] { return scene().index() == 1; }, 6, "the battle");
    waitFor([&] { return !shown("BlackScreen"); }, 4, "the black cover lifting");
    look();

    // The pause screen's speed button sets the speed and its label, and its language button
    // switches the battle's texts.
    tapOn("PauseButton");
    ASSERT_TRUE(component<game::GameManager>().paused);
    tapOn("SpeedToggle");
    state = look();
    EXPECT_EQ(state["GameManager"]["speed"], 2.0);
    EXPECT_EQ(stored(state, "Speed"), floatEntry(2.0));
    EXPECT_EQ(textOf("SpeedToggleCaption"), "2.0X");
    tapOn("KoreanButton");
    state = look();
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    EXPECT_EQ(state["texts"]["LocalizationMainScene.resume"], translated("krKR", "resume"));
    tapOn("resumeButton");
    EXPECT_EQ(look()["timeScale"], 2.0) << "the game runs at the speed its label says";
    look();

    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts, std::vector<std::string>({translated("krKR", "settingsNotSaved")}))
        << "told once on screen, as the title opens";
    EXPECT_THAT(errors, testing::HasSubstr("settings: cannot be saved for now (cannot write "
                                           "settings key"));
    EXPECT_THAT(errors, testing::HasSubstr("disk I/O error"));
    EXPECT_EQ(errors.find("settings: cannot be saved"), errors.rfind("settings: cannot be saved"))
        << "told once on stderr: " << errors;
    EXPECT_TRUE(store().hasUnsaved());

    // The disk has room again: within five seconds every kept value is on it.
    store().failWritesForTesting("");
    frames(5 * kFramesPerSecond);
    EXPECT_FALSE(store().hasUnsaved());
    for (const auto& [key, value] : std::map<std::string, json>{
             {"Promo", intEntry(0)},
             {"PlayerName", stringEntry("Ann")},
             {"Language", stringEntry("krKR")},
             {"Speed", floatEntry(2.0)},
             {"Difficulty", stringEntry("Easy")},
             {"EasyRoundsPlayed", intEntry(0)},
         }) {
        EXPECT_EQ(stored(look(), key), value) << key;
    }
    look();
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), translated("krKR", "settingsNotSaved")), 1)
        << "nothing more to tell: " << json(alerts);
}

TEST_F(FullDisk, AValueTheDiskRefusedIsWrittenWhenTheTitleOpensAgain) {
    run("load 0");
    frames(1);
    store().failWritesForTesting("database or disk is full");
    testing::internal::CaptureStderr();
    store().setString("PlayerName", "Bo");
    frames(1);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store().hasUnsaved());
    store().failWritesForTesting("");
    run("load 0");
    frames(1);
    EXPECT_FALSE(store().hasUnsaved());
    EXPECT_EQ(store().getString("PlayerName"), "Bo");
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game on `script` over `storeFile` in a child whose every file write past its first
// byte fails (RLIMIT_FSIZE of 0, its signal ignored as a shell's `ulimit -f 0` under `trap`
// does). Standard output and error go to pipes, which the limit does not touch.
int runWithWritesRefused(const std::filesystem::path& script,
                         const std::filesystem::path& storeFile, std::string& out,
                         std::string& errors) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        execl(TD_GAME_BINARY, TD_GAME_BINARY, "--headless", "--script", script.c_str(), "--store",
              storeFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    // The dumps are small; read the error pipe after the output one ends.
    auto drain = [](int fd) {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
        return text;
    };
    out = drain(outPipe[0]);
    errors = drain(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullDiskAtStart, AStoreThatCannotBeWrittenIsPlayedReadOnlyAndToldOnce) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("tdgame-full-disk-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path storeFile = dir / "settings.db";
    {
        std::ostringstream ignored;
        auto store = engine::SettingsStore::open(storeFile, ignored);
        store->setInt("TutorialDone", 1);
        store->setString("Language", "enEN");
        store->setInt("EasyRoundsPlayed", 3);
    }
    const std::string before = readText(storeFile);
    std::ofstream(dir / "script.txt") << "load 0\n"
                                         "frames 2\n"
                                         "set Difficulty string Easy\n"
                                         "load 1\n"
                                         "frames 200\n"
                                         "dump\n";
    std::string out;
    std::string errors;
    const int status = runWithWritesRefused(dir / "script.txt", storeFile, out, errors);
    const std::string after = readText(storeFile);
    fs::remove_all(dir);

    ASSERT_EQ(status, 0) << errors;
    EXPECT_THAT(errors, testing::HasSubstr("is read-only (the disk refuses writes"));
    EXPECT_THAT(errors, testing::HasSubstr("playing with its 3 values"));
    const json battle = json::parse(out);
    EXPECT_EQ(battle["scene"], 1) << "the battle runs";
    EXPECT_EQ(stored(battle, "EasyRoundsPlayed"), intEntry(3));
    EXPECT_EQ(stored(battle, "Difficulty"), stringEntry("Easy")) << "changes kept in memory";
    EXPECT_EQ(battle["alerts"],
              json::array({"The save file cannot be written: records will not be saved."}));
    EXPECT_EQ(after, before) << "the store file is untouched";
}

}  // namespace
}  // namespace battle_test
