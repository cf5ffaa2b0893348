// The battle scene's labels: the language they come out in, the texts built from a key, and what
// a key missing from the text resource does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BattleSession.h"
#include "game/state/GameData.h"
#include "game/title/LocalizationMainScene.h"

namespace battle_test {
namespace {

// Adds a look at single labels to the battle session. The tests compare dumps taken before and
// after the sweep that fills the labels, which runs in the battle's first frame and again on each
// language call.
class BattleTexts : public BattleSession {
protected:
    // The dump is const, so the lookup cannot add a missing field: the label has to be in the dump
    // already. A value that is not a string throws on the conversion.
    std::string label(const json& state, const std::string& field) {
        return state["texts"]["LocalizationMainScene." + field];
    }
};

// One label's rule: its text must be the language's text for `key` with `suffix` appended, so
// "common" reads as the translation of "common" followed by " 95%".
struct Expected {
    const char* field;
    const char* key;
    const char* suffix;
};
// Labels whose text is not simply the text of their own name.
constexpr Expected kMappedLabels[] = {
    {"wave", "wave", ""},
    {"lives", "lives", ""},
    {"diamondToGold", "diamondToGOLD", ""},
    {"cameraText", "zoomedIn", ""},
    {"returnMainMenuYes", "yes", ""},
    {"sellHeroNo", "no", ""},
    {"suTitle", "specialUnitTitle", ""},
    {"suElec", "elec", ""},
    {"suDescription", "specialUnitDescription", ""},
    {"suReopen", "specialUnitButton", ""},
    {"common", "common", " 95%"},
    {"rare", "rare", " 4%"},
    {"super", "super", " ??%"},
    {"legendary", "legend", " ??%"},
    {"tutorialButton", "tutorial", ""},
    {"gameoverWave", "wavesSurvived", ""},
    {"gameoverOverall", "overall", ""},
    {"gameoverMenu", "mainMenu", ""},
    {"gamewinMenu", "mainMenu", ""},
    {"gamewinDPS", "dps", ""},
};

// Needs the battle's text resource loaded, since translated() throws for a language that is not
// there. A wrong label does not stop the loop, so one run reports all the mismatches.
void expectLabelsIn(const json& state, const std::string& language) {
    for (const Expected& e : kMappedLabels) {
        EXPECT_EQ(state["texts"][std::string("LocalizationMainScene.") + e.field],
                  translated(language, e.key) + e.suffix)
            << e.field << " in " << language;
    }
}

TEST_F(BattleTexts, KoreanByDefault) {
    startBattle("Easy");
    const json state = dump();
    // Nothing stored a language before the battle, so this entry was written by the start itself.
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    expectLabelsIn(state, "krKR");
}

TEST_F(BattleTexts, TheSweepReachesEveryLabelOfTheScene) {
    // startBattle() is not used here because it runs the first frame, and the built texts have to
    // be read before that.
    run("set TutorialDone int 1");
    run("set Difficulty string Hard");
    run("load 1");
    const json built = dump();
    frames(1);
    const json state = dump();
    for (const auto& entry : game::LocalizationMainScene::labels()) {
        const std::string field(entry.field);
        // The entry with an empty key is the win message, whose key depends on the difficulty; the
        // battle was stored as Hard above.
        const std::string key = entry.key.empty() ? "gamewinMessageHard" : std::string(entry.key);
        ASSERT_TRUE(state["texts"].contains("LocalizationMainScene." + field))
            << field << " has no text element";
        // Without this a label the sweep never touched could pass, if its built text happened to
        // equal the translation.
        EXPECT_NE(label(state, field), label(built, field)) << field;
        EXPECT_EQ(label(state, field), translated("krKR", key) + std::string(entry.suffix))
            << field;
    }
}

TEST_F(BattleTexts, EnglishAfterTheEnglishButtonAndKoreanAgainAfterTheKoreanOne) {
    startBattle("Easy");
    run("call LocalizationMainScene.SelectEnglish");
    json state = dump();
    EXPECT_EQ(stored(state, "Language"), stringEntry("enEN"));
    expectLabelsIn(state, "enEN");
    EXPECT_EQ(label(state, "gamewinMessage"), translated("enEN", "gamewinMessageEasy"));
    // startBattle() cleared the journal, so the list holds only what the English call played.
    EXPECT_TRUE(state["sounds"].empty()) << "the battle's language buttons make no sound";

    run("call LocalizationMainScene.SelectKorean");
    state = dump();
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    expectLabelsIn(state, "krKR");
}

TEST_F(BattleTexts, StoredLanguageAtBattleStart) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"enEN", "enEN", "enEN"},
        {"frFR", "krKR", "krKR"},  // anything else is Korean, and is rewritten so
        {"ENEN", "krKR", "krKR"},
        {"krKR", "krKR", "krKR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the load, as the start reads it then. The store outlives each load, so
        // every case has to overwrite what the one before left.
        run(std::string("set Language string ") + c.stored);
        startBattle("Easy");
        const json state = dump();
        EXPECT_EQ(stored(state, "Language"), stringEntry(c.storedAfter));
        expectLabelsIn(state, c.shown);
    }
}

TEST_F(BattleTexts, WinMessageByDifficultyAndTheEndlessOneKeepsItsBuiltText) {
    struct Case {
        const char* difficulty;
        const char* key;  // null: the built text stays
    };
    const Case cases[] = {
        {"Easy", "gamewinMessageEasy"},
        {"Hard", "gamewinMessageHard"},
        {"Hell", "gamewinMessageHell"},
        {"Inf", nullptr},
        {"Xyz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        run("set TutorialDone int 1");
        run(std::string("set Difficulty string ") + c.difficulty);
        run("load 1");
        // Read between the load and the first frame, while the label still has its built text.
        const std::string built = label(dump(), "gamewinMessage");
        frames(1);
        run("call LocalizationMainScene.SelectEnglish");
        const json state = dump();
        // For Inf and Xyz the built text has to survive two sweeps, the Korean one at the start
        // and the English one.
        EXPECT_EQ(label(state, "gamewinMessage"), c.key ? translated("enEN", c.key) : built);
        EXPECT_EQ(label(state, "gamewinDPS"), translated("enEN", "dps"))
            << "the sweep goes on past it";
        // Puts the stored language back to Korean, so that the next case does not start in
        // English.
        run("call LocalizationMainScene.SelectKorean");
    }
}

// A copy of the game's data folder with one Korean text taken out, used through TDGAME_DATA.
class MissingBattleText : public BattleTexts {
protected:
    // The process id and test name keep test processes running at once out of each other's copies.
    std::filesystem::path copy;

    void SetUp() override {
        copy = std::filesystem::temp_directory_path() /
               ("tdgame-missing-text-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run would make the copy below fail, as it does not overwrite
        // existing files.
        std::filesystem::remove_all(copy);
        // Copied before TDGAME_DATA is set, so the source is not the copy itself. The session
        // already exists by now, but the battle's texts are read only at its load.
        std::filesystem::copy(game::dataDirectory(), copy,
                              std::filesystem::copy_options::recursive);
        // The quotes are part of the needle, so a longer key that merely starts with "resume" does
        // not match.
        removeFirstLineWith(copy / "text" / "localizationMainXML.xml", "key=\"resume\"");
        ::setenv("TDGAME_DATA", copy.c_str(), 1);
    }
    // Runs after a failed assertion too, so later tests in this process do not inherit the
    // variable.
    void TearDown() override {
        ::unsetenv("TDGAME_DATA");
        std::filesystem::remove_all(copy);
    }

    // The Korean language comes first in the file, so the first match is its text.
    static void removeFirstLineWith(const std::filesystem::path& file, const std::string& needle) {
        std::ifstream in(file);
        // The whole file is gathered in memory first, because opening it for writing empties it.
        std::ostringstream kept;
        std::string line;
        bool removed = false;
        while (std::getline(in, line)) {
            // Only the first match is dropped. The English line with the same key stays, and the
            // test relies on it.
            if (!removed && line.find(needle) != std::string::npos) {
                removed = true;
                continue;
            }
            kept << line << '\n';
        }
        in.close();
        // Checked before the write, so a file without a match stays as it was. A failure here
        // during SetUp also keeps the test body from running.
        ASSERT_TRUE(removed) << needle << " not found in " << file;
        std::ofstream(file) << kept.str();
    }

    static bool logMentions(const json& state, const std::string& text) {
        for (const json& line : state["log"]) {
            if (line.get<std::string>().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MissingBattleText, EndsTheSweepThereAndIsLogged) {
    run("set TutorialDone int 1");
    run("set Difficulty string Easy");
    run("load 1");
    const json built = dump();
    // Confirms that the battle read the altered copy; otherwise the checks below would fail for a
    // misleading reason.
    ASSERT_FALSE(game::Localization::table.language("krKR")->contains("resume"));
    frames(1);
    json state = dump();
    // Up to the missing key the labels are Korean; from it on they keep their built text.
    EXPECT_EQ(label(state, "Q8Body"), translated("krKR", "Q8Body"));
    // These labels come at or after the missing key in the sweep's order, "resume" itself being
    // the first.
    for (const char* field :
         {"resume", "musicVolume", "common", "gameoverWave", "admobWindowAccept"}) {
        EXPECT_EQ(label(state, field), label(built, field)) << field;
    }
    EXPECT_TRUE(logMentions(state, "LocalizationMainScene")) << state["log"];
    EXPECT_TRUE(logMentions(state, "resume")) << state["log"];
    // The language is stored even though the sweep broke off.
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    // The rest of the battle started normally.
    EXPECT_EQ(state["PlayerStats"]["Lives"], 10);

    // English has the key: the whole sweep runs.
    run("call LocalizationMainScene.SelectEnglish");
    state = dump();
    expectLabelsIn(state, "enEN");
    EXPECT_EQ(label(state, "resume"), translated("enEN", "resume"));
    // Each dump drains the log, so the error from the start is gone and only the English sweep
    // could have written here.
    EXPECT_TRUE(state["log"].empty());

    // Back to Korean: it stops at the same label, and the labels after it stay English.
    run("call LocalizationMainScene.SelectKorean");
    state = dump();
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    EXPECT_EQ(label(state, "wave"), translated("krKR", "wave"));
    EXPECT_EQ(label(state, "resume"), translated("enEN", "resume"));
    // A stopped sweep does not undo or clear later labels: this one still has its English text and
    // suffix from the sweep before.
    EXPECT_EQ(label(state, "common"), translated("enEN", "common") + " 95%");
    EXPECT_TRUE(logMentions(state, "resume")) << state["log"];
}

}  // namespace
}  // namespace battle_test
