// Checks the three text resources the game ships, in data/text/.

#include "game/title/LocalizationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

// Every key the title scene looks up.
constexpr std::string_view kIntroKeys[] = {
    "gameTitle",
    "touchScreenToStart",
    "selectMode",
    "easyMode",
    "hardMode",
    "hellMode",
    "statsTitle",
    "settingsNotSaved",
    "roundsPlayed",
    "maxWave",
    "maxDamage",
    "overall",
    "introDialogue1",
    "introDialogue2",
    "yes",
    "no",
    "infDescription",
    "confirmEasyMode",
    "confirmHardMode",
    "confirmHellMode",
    "confirmInfMode",
    "promoText",
    // The title's own screens: name entry, windows' buttons, loading, leaderboards.
    "changeName",
    "enterName",
    "namePlaceholder",
    "done",
    "close",
    "loading",
    "endlessStats",
    "endlessMode",
    "leaderboards",
    "yourRank",
    "notRanked",
    "noScores",
    "statsDescription",
};

// Every key the battle scene looks up: the scene's text switcher first, then the other users.
constexpr std::string_view kMainKeys[] = {
    "wave",
    "lives",
    "hero",
    "tilePanel",
    "classUpgrade",
    "damageUpgrade",
    "quest",
    "heroInfo",
    "diamondToGOLD",
    "Q1Title",
    "Q2Title",
    "Q3Title",
    "Q4Title",
    "Q5Title",
    "Q6Title",
    "Q7Title",
    "Q8Title",
    "Q1Body",
    "Q2Body",
    "Q3Body",
    "Q4Body",
    "Q5Body",
    "Q6Body",
    "Q7Body",
    "Q8Body",
    "resume",
    "musicVolume",
    "sfxVolume",
    "gold",
    "nextWave",
    "mainScreen",
    "zoomedIn",
    "returnMainMenu",
    "sellHero",
    "yes",
    "no",
    "specialUnitTitle",
    "specialUnitButton",
    "fire",
    "ice",
    "elec",
    "firearm",
    "laser",
    "sword",
    "specialUnitDescription",
    "luckyDrawTitle",
    "common",
    "rare",
    "super",
    "legend",
    "tutorial",
    "overall",
    "retry",
    "mainMenu",
    "gamewinMessageEasy",
    "gamewinMessageHard",
    "gamewinMessageHell",
    "dps",
    "admobWindow",
    "admobWindowAccept",
    "clipCountdown",
    "clipRewardEarned",
    // the result screens' headings, the figures' labels and the difficulty over them
    "gameOver",
    "victory",
    "wavesSurvived",
    "bestRecord",
    "newRecord",
    "difficultyEasy",
    "difficultyHard",
    "difficultyHell",
    "difficultyInf",
    // node panel, slot machine, merging, information window, quests, buff, pause, waves, camera
    "hireHero",
    "retireHero",
    "legendary",
    "heroUpgradeComplete",
    "upgradeError",
    "atLeastTwoHeroes",
    "health",
    "speed",
    "complete",
    "incomplete",
    "damageBuff",
    "questClaim",
    "questBossRisk",
    "gameSpeed1",
    "settingsNotSaved",
    "recordsNotSaved",
    "saveFileReadOnly",
    "gameSpeed2",
    "bossStage",
    "waveNoSpace",
    "zoomedOut",
};

// One text per tutorial step, keyed by the step in plain decimal.
constexpr std::string_view kTutorialKeys[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "10",
    "11",
    "12",
    "13",
    "14",
    "15",
    "16",
    "17",
    "18",
    "19",
    "20",
    "21",
    "22",
    "23",
    "24",
    "25",
    "26",
    "27",
    "28",
    "29",
    "30",
    "31",
    "32",
    "33",
    "34",
    // The captions of the tutorial's board, buttons and windows.
    "wave",
    "lives",
    "gold",
    "summon",
    "merge",
    "upgrade",
    "info",
    "upgradeTitle",
    "sword",
    "fire",
    "ice",
    "elec",
    "laser",
    "firearm",
    "skipTutorial",
    "skipTutorialYes",
    "skipTutorialNo",
};

// Holds views only. The names are literals and the key arrays are constants with static lifetime,
// so copying a Resource into a test parameter is cheap and leaves nothing dangling.
struct Resource {
    std::string_view name;
    std::span<const std::string_view> keys;
};

// GoogleTest finds this by argument-dependent lookup when it prints a test parameter. Without it,
// a failure would show the raw bytes of the struct.
void PrintTo(const Resource& resource, std::ostream* out) {
    *out << resource.name;
}

const Resource kResources[] = {
    {"localizationIntroXML", kIntroKeys},
    {"localizationMainXML", kMainKeys},
    {"localizationTutorialXML", kTutorialKeys},
};

std::string readResource(std::string_view name) {
    std::string path = std::string(TD_DATA_DIR) + "/text/" + std::string(name) + ".xml";
    // Binary mode keeps line endings as they are in the file, with no translation on Windows.
    std::ifstream file(path, std::ios::binary);
    // A fatal ASSERT needs a function returning void, so a missing file is recorded here and the
    // caller carries on with an empty text.
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Code points of a UTF-8 text (the resources are checked to be valid UTF-8 by the load).
std::vector<std::uint32_t> codePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, which would make each byte from 0x80 up negative and have it
        // taken for a one-byte character.
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shifted mask strips the length bits from the lead byte: 0x1F is left for two bytes,
        // 0x0F for three and 0x07 for four.
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // Each further byte adds six bits. ED 95 9C starts as 0xD, becomes 0x355 and then 0xD55C,
        // which is 한. The bound on i + k keeps a sequence cut off at the end from reading past the
        // text.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Covers the block of precomposed syllables only; single jamo letters do not count as Hangul here.
bool isHangul(std::uint32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

// Besides the syllables this takes in leading jamo, the CJK blocks with their punctuation, the
// compatibility ideographs and the full-width forms. Everything else counts as one cell in
// lineWidth.
bool isWide(std::uint32_t c) {
    return isHangul(c) || (c >= 0x1100 && c <= 0x115F) || (c >= 0x3000 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}

// Screen width of one line in half-width cells: a Hangul syllable takes two.
std::size_t lineWidth(std::string_view line) {
    std::size_t width = 0;
    for (std::uint32_t c : codePoints(line)) {
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

// Splits at each newline and returns views into the given text, which must outlive the result.
// "a\nb" gives "a" and "b", a trailing newline gives an empty last line, and an empty text gives
// one empty line.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        result.push_back(text.substr(start, end - start));
    }
    // The rest after the last newline, or the whole text if there was none.
    result.push_back(text.substr(start));
    return result;
}

// Runs each of its tests once per shipped resource, with a freshly loaded table every time, so a
// language selected in one test does not carry over to the next.
class ShippedTextResource : public ::testing::TestWithParam<Resource> {
protected:
    void SetUp() override {
        LoadReport report = table.load(GetParam().name, readResource(GetParam().name));
        // A fatal failure in SetUp keeps the test body from running on a half-loaded table. The
        // first problem is read only when the load has failed, since the message is built only
        // then.
        ASSERT_TRUE(report.ok()) << report.problems.front();
    }

    // Calls `check(languageKey, textKey, text)` for every text of both languages.
    template <typename Check>
    void forEachText(Check check) const {
        for (const std::string& languageKey : table.languageKeys()) {
            for (const auto& [key, text] : table.language(languageKey)->strings()) {
                // Lives for one pass of the loop, so a failure inside the check names the
                // language, the key and the text it was looking at.
                SCOPED_TRACE(languageKey + " \"" + key + "\": \"" + text + "\"");
                check(languageKey, key, text);
            }
        }
    }

    LocalizationTable table;
};

TEST_P(ShippedTextResource, HoldsKoreanFirstThenEnglish) {
    // The order matters as well as the content, because the vectors are compared element by
    // element.
    EXPECT_EQ(table.languageKeys(), (std::vector<std::string>{"krKR", "enEN"}));
    EXPECT_EQ(*table.languageLabel("krKR"), "한국어");
    EXPECT_EQ(*table.languageLabel("enEN"), "English");
    // Korean is the default language, so it is current as soon as the scene loads its texts.
    EXPECT_EQ(table.current()->LocalizationKey(), "krKR");
}

TEST_P(ShippedTextResource, HoldsExactlyTheKeysTheGameLooksUpInBothLanguages) {
    EXPECT_TRUE(table.missingKeys(GetParam().keys).empty());
    // Comparing sets works in both directions: a key the game needs but the file lacks fails, and
    // so does a leftover key that is not in the list. Doing it per language also catches a text
    // added to only one of them.
    std::set<std::string> expected(GetParam().keys.begin(), GetParam().keys.end());
    for (const std::string& languageKey : table.languageKeys()) {
        SCOPED_TRACE(languageKey);
        std::set<std::string> present;
        for (const auto& [key, text] : table.language(languageKey)->strings()) {
            present.insert(key);
        }
        EXPECT_EQ(present, expected);
    }
}

// The browser build reads each resource as the desktop build converted it: the same languages in
// the same order, the same labels and every text byte for byte, Korean current first.
TEST_P(ShippedTextResource, ReadsBackTheSameFromItsConversion) {
    LocalizationTable converted;
    const LoadReport report = converted.loadConverted(GetParam().name, table.convertedText());
    ASSERT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(converted.languageKeys(), table.languageKeys());
    EXPECT_EQ(converted.current()->LocalizationKey(), table.current()->LocalizationKey());
    for (const std::string& languageKey : table.languageKeys()) {
        EXPECT_EQ(*converted.languageLabel(languageKey), *table.languageLabel(languageKey));
        EXPECT_EQ(converted.language(languageKey)->strings(),
                  table.language(languageKey)->strings())
            << languageKey;
    }
}

TEST_P(ShippedTextResource, EveryKeyLooksUpInBothLanguages) {
    for (std::string_view language : {kKoreanLanguageKey, kEnglishLanguageKey}) {
        // Goes through the selected language, unlike the test above, which reads each language's
        // strings directly.
        table.selectLanguage(language);
        for (std::string_view key : GetParam().keys) {
            EXPECT_NO_THROW(table.translation(key)) << language << " " << key;
        }
    }
}

TEST_P(ShippedTextResource, KoreanTextsAreKoreanAndEnglishTextsAreNot) {
    forEachText([](const std::string& language, const std::string&, const std::string& text) {
        auto points = codePoints(text);
        bool hasHangul = std::any_of(points.begin(), points.end(), isHangul);
        // One Hangul syllable is enough for a Korean text, so it may also hold digits or Latin
        // letters. An English text must not hold a single one.
        EXPECT_EQ(hasHangul, language == kKoreanLanguageKey);
    });
}

TEST_P(ShippedTextResource, TextsAreTidy) {
    forEachText([](const std::string&, const std::string&, const std::string& text) {
        // front() and back() below need a non-empty string. The fatal check leaves only this
        // lambda, so the remaining texts are still examined.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.front(), '\n');
        // Only a newline is refused at the end. A trailing space is allowed because some texts
        // have a number glued on and must bring their own space, as ComposedTextsReadRight
        // demands.
        EXPECT_NE(text.back(), '\n');
        EXPECT_EQ(text.find_first_of("\t\r"), std::string::npos);
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_EQ(text.find(" \n"), std::string::npos);
        EXPECT_EQ(text.find("\n "), std::string::npos);
        // Together with the checks on both ends, this rules out blank lines anywhere in a text.
        EXPECT_EQ(text.find("\n\n"), std::string::npos);
    });
}

// Whether each text fits the boxes it is shown in is measured with the game's font, box by box,
// in tests/app/TextFitTest.cpp.

INSTANTIATE_TEST_SUITE_P(AllScenes, ShippedTextResource, ::testing::ValuesIn(kResources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedTextResources, OneFileForEverySceneIndex) {
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        auto name = textResourceForScene(scene);
        // Has to be fatal, as the optional is dereferenced right below.
        ASSERT_TRUE(name.has_value());
        LocalizationTable table;
        EXPECT_TRUE(table.load(*name, readResource(*name)).ok());
    }
}

// How the game glues texts to numbers and symbols, and what the result must read like.
TEST(ShippedTextResources, ComposedTextsReadRight) {
    enum class Edge {
        TrailingSpace,    // text + number: "COMPLETE 6/6"
        LabelColonSpace,  // text + number: "ROUNDS PLAYED: 12"
        GluedNumber,      // text + number, no space: "BOSS WAVE #2"
        Bare,             // the code adds what follows: " 95%", ":", "  3", " ( LV.3 )"
    };
    struct Case {
        std::string_view resource;
        std::string_view key;
        Edge edge;
    };
    // Each row ties a text to the way its ending must look in both languages, so a translation
    // that drops a space or adds a colon fails under its own key.
    const Case cases[] = {
        {"localizationMainXML", "complete", Edge::TrailingSpace},
        {"localizationMainXML", "incomplete", Edge::TrailingSpace},
        {"localizationMainXML", "bossStage", Edge::GluedNumber},
        {"localizationMainXML", "waveNoSpace", Edge::Bare},
        {"localizationMainXML", "wave", Edge::Bare},
        {"localizationMainXML", "health", Edge::Bare},
        {"localizationMainXML", "speed", Edge::Bare},
        {"localizationMainXML", "damageBuff", Edge::Bare},
        {"localizationMainXML", "common", Edge::Bare},
        {"localizationMainXML", "rare", Edge::Bare},
        {"localizationMainXML", "super", Edge::Bare},
        {"localizationMainXML", "legend", Edge::Bare},
        {"localizationMainXML", "sword", Edge::Bare},
        {"localizationMainXML", "fire", Edge::Bare},
        {"localizationMainXML", "ice", Edge::Bare},
        {"localizationMainXML", "elec", Edge::Bare},
        {"localizationMainXML", "laser", Edge::Bare},
        {"localizationMainXML", "firearm", Edge::Bare},
        {"localizationIntroXML", "roundsPlayed", Edge::LabelColonSpace},
        {"localizationIntroXML", "maxWave", Edge::LabelColonSpace},
        {"localizationIntroXML", "maxDamage", Edge::LabelColonSpace},
    };
    for (const Case& c : cases) {
        LocalizationTable table;
        ASSERT_TRUE(table.load(c.resource, readResource(c.resource)).ok());
        for (std::string_view language : {kKoreanLanguageKey, kEnglishLanguageKey}) {
            table.selectLanguage(language);
            const std::string& text = table.translation(c.key);
            SCOPED_TRACE(std::string(language) + " \"" + std::string(c.key) + "\": \"" + text +
                         "\"");
            // Guards the access to the second-last byte below, where a size of 1 would wrap
            // around. It counts bytes, so a single Hangul syllable, three bytes long, passes.
            ASSERT_GE(text.size(), 2u);
            // The last byte can be compared with ASCII characters even in Korean text, since the
            // bytes of a multi-byte UTF-8 character are all 0x80 or above.
            char last = text.back();
            switch (c.edge) {
                case Edge::TrailingSpace:
                    EXPECT_EQ(last, ' ');
                    // Keeps this form apart from the label form: "COMPLETE " passes, but
                    // "COMPLETE: " would fail.
                    EXPECT_NE(text[text.size() - 2], ':');
                    break;
                case Edge::LabelColonSpace:
                    EXPECT_TRUE(text.ends_with(": "));
                    break;
                case Edge::GluedNumber:
                    // Either ending is accepted, so the number may follow a '#' directly, as in
                    // "BOSS WAVE #2", or come after a space.
                    EXPECT_TRUE(last == ' ' || last == '#');
                    break;
                case Edge::Bare:
                    EXPECT_FALSE(last == ' ' || last == ':' || last == '\n');
                    // What the code adds has to continue on the same line, so the text itself may
                    // not contain a line break.
                    EXPECT_EQ(text.find('\n'), std::string::npos);
                    break;
            }
        }
    }
}

// The Hell-cleared intro line is shown in red at font size 110: two words at most per line.
TEST(ShippedTextResources, HellClearedIntroLineFitsAtHugeSize) {
    LocalizationTable table;
    ASSERT_TRUE(table.load("localizationIntroXML", readResource("localizationIntroXML")).ok());
    for (std::string_view language : {kKoreanLanguageKey, kEnglishLanguageKey}) {
        table.selectLanguage(language);
        // The limit holds for each line on its own, so a long sentence can pass if it is broken up
        // with newlines.
        for (std::string_view line : lines(table.translation("introDialogue2"))) {
            // Ten cells are five Hangul syllables or ten Latin letters, and a space takes one cell
            // too.
            EXPECT_LE(lineWidth(line), 10u) << language << ": " << line;
        }
    }
}

}  // namespace
}  // namespace game
