// Every text of the three scenes, in both languages, set the way the window and the browser set
// it: with the game's font (Nanum Gothic, through the one rasterizer both builds use) at each text
// box's own font size. A text that does not fit its box is shrunk when drawn, down to unreadable
// sizes, so here it fails instead, named with its scene, box, key, language and sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/core/Handle.h"
#include "engine/render/gl/TextCache.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/ui/Text.h"
#include "game/ads/SponsoredClip.h"
#include "game/progression/QuestScreenTexts.h"
#include "game/state/EngineSetup.h"
#include "game/state/GameData.h"
#include "game/title/LocalizationIntroScene.h"
#include "game/title/LocalizationMainScene.h"
#include "game/tutorial/HelpPages.h"
#include "game/tutorial/TutorialManager.h"

namespace battle_test {
namespace {

// A label that a scene's code keeps in a list of its own rather than in a field: its name as the
// test reports it, the key it shows (empty: a text from data), and the element.
struct ListedLabel {
    std::string name;
    std::string key;
    engine::Text* text;
};

template <class T>
T* firstComponent(engine::Scene& scene) {
    const auto found = scene.findComponents<T>(true);
    return found.empty() ? nullptr : found.front();
}

// The title's own screens hand their labels to the text switcher, and the tutorial keeps its
// labels and its hero texts, in lists.
std::vector<ListedLabel> listedLabels(engine::Scene& scene) {
    std::vector<ListedLabel> listed;
    if (auto* texts = firstComponent<game::LocalizationIntroScene>(scene)) {
        for (size_t i = 0; i < texts->moreLabels.size(); ++i) {
            const auto& [key, text] = texts->moreLabels[i];
            listed.push_back(
                {"LocalizationIntroScene.moreLabels[" + std::to_string(i) + "]", key, text.get()});
        }
    }
    if (auto* tutorial = firstComponent<game::TutorialManager>(scene)) {
        for (size_t i = 0; i < tutorial->labels.size(); ++i) {
            const auto& [key, text] = tutorial->labels[i];
            listed.push_back(
                {"TutorialManager.labels[" + std::to_string(i) + "]", key, text.get()});
        }
        // The upgrade rows: a weapon's name with its level.
        for (size_t i = 0; i < tutorial->levelLabels.size(); ++i) {
            const auto& [key, text] = tutorial->levelLabels[i];
            listed.push_back(
                {"TutorialManager.levelLabels[" + std::to_string(i) + "]", key, text.get()});
        }
        for (size_t i = 0; i < tutorial->dataTexts.size(); ++i) {
            listed.push_back({"TutorialManager.dataTexts[" + std::to_string(i) + "]", "",
                              tutorial->dataTexts[i].text.get()});
        }
    }
    // Each boss's health and the lives at stake, in one text made from "questBossRisk".
    if (auto* quests = firstComponent<game::QuestScreenTexts>(scene)) {
        for (size_t i = 0; i < quests->bossRisks.size(); ++i) {
            listed.push_back({"QuestScreenTexts.bossRisks[" + std::to_string(i) + "]",
                              "questBossRisk", quests->bossRisks[i].get()});
        }
    }
    return listed;
}

// The text boxes that component fields refer to, by "Class.field" as the dump names them; where
// a class has several components the first in scene order speaks for it.
std::map<std::string, engine::Text*> textBoxes(engine::Scene& scene) {
    class Collector final : public engine::FieldVisitor {
    public:
        Collector(std::string className, std::map<std::string, engine::Text*>& boxes)
            : className_(std::move(className)), boxes_(boxes) {}
        void reference(const char* name, int index, engine::HandleId& id) override {
            std::string key = className_ + "." + name;
            if (index >= 0) {
                key += "[" + std::to_string(index) + "]";
            }
            if (auto* text = dynamic_cast<engine::Text*>(engine::HandleTable::lookup(id))) {
                boxes_.emplace(key, text);
            }
        }

    private:
        std::string className_;
        std::map<std::string, engine::Text*>& boxes_;
    };
    std::map<std::string, engine::Text*> boxes;
    for (const auto& object : scene.objects()) {
        for (const auto& component : object->components()) {
            Collector collector(component->className(), boxes);
            component->describe(collector);
        }
    }
    for (const ListedLabel& label : listedLabels(scene)) {
        if (label.text != nullptr) {
            boxes.emplace(label.name, label.text);
        }
    }
    return boxes;
}

// A text some code puts into a box besides what the box shows after the scene's start: the text
// of `key` in the current language between `before` and `after`, or `literal` when there is no
// key (texts held in code or data).
struct Shown {
    const char* box;
    const char* key;
    std::string before;
    std::string after;
};

// What the battle scene's code shows beyond its labels. Numbers are the widest a battle brings.
const std::vector<Shown>& battleTexts() {
    static const std::vector<Shown> shown = [] {
        std::vector<Shown> list = {
            {"CameraControl.cameraText", "zoomedIn", "", ""},
            {"CameraControl.cameraText", "zoomedOut", "", ""},
            {"NodeUI.label", "hireHero", "", ""},
            {"NodeUI.label", "retireHero", "", ""},
            {"NodeUI.label", "hero", "", ""},
            {"SlotMachine.txt", "common", "", ""},
            {"SlotMachine.txt", "rare", "", ""},
            {"SlotMachine.txt", "super", "", ""},
            {"SlotMachine.txt", "legendary", "", ""},
            {"AlertText.textUI", "heroUpgradeComplete", "", ""},
            {"AlertText.textUI", "atLeastTwoHeroes", "", ""},
            {"AlertText.textUI", "upgradeError", "", ""},
            {"AlertText.textUI", "bossStage", "", "12"},
            {"AlertText.textUI", "waveNoSpace", "", " 120"},
            {"AlertText.textUI", "settingsNotSaved", "", ""},
            {"AlertText.textUI", "recordsNotSaved", "", ""},
            {"AlertText.textUI", "saveFileReadOnly", "", ""},
            {"GameManager.speedText", "gameSpeed1", "", ""},
            {"GameManager.speedText", "gameSpeed2", "", ""},
            {"LocalizationMainScene.gamewinMessage", "gamewinMessageEasy", "", ""},
            {"LocalizationMainScene.gamewinMessage", "gamewinMessageHard", "", ""},
            {"LocalizationMainScene.gamewinMessage", "gamewinMessageHell", "", ""},
            {"Upgrade.swordLevelText", "sword", "", " ( LV.120 )"},
            {"Upgrade.fireLevelText", "fire", "", " ( LV.120 )"},
            {"Upgrade.iceLevelText", "ice", "", " ( LV.120 )"},
            {"Upgrade.electricLevelText", "elec", "", " ( LV.120 )"},
            {"Upgrade.laserLevelText", "laser", "", " ( LV.120 )"},
            {"Upgrade.firearmLevelText", "firearm", "", " ( LV.120 )"},
            {"Quest.Q1progressText", "complete", "", "12/6"},
            {"Quest.Q1progressText", "incomplete", "", "5/6"},
            {"Quest.Q3Text", "complete", "", "12 / 4"},
            {"Quest.Q3Text", "incomplete", "", "3 / 4"},
            {"Quest.Q5Text", "incomplete", "", "12 / 4"},
            {"Quest.Q7Text", "complete", "", ""},
            {"Quest.Q7Text", "incomplete", "", ""},
            {"Quest.Q8Text", "complete", "", ""},
            {"Quest.Q8Text", "incomplete", "", ""},
            {"Quest.damageBuffText", "damageBuff", "", " (90)"},
            {"UnitInfoWindow.classType", "wave", "", "  120"},
            {"UnitInfoWindow.weapon", "health", "", ":  12345678"},
            {"UnitInfoWindow.damage", "speed", "", ":   2.9"},
            {"GameOverUI.best", "bestRecord", "", "1,234"},
            {"GameOverUI.best", "newRecord", "", ""},
            {"GameWinUI.best", "bestRecord", "", "1,234,567,890"},
            {"GameWinUI.best", "newRecord", "", ""},
        };
        for (const char* difficulty :
             {"difficultyEasy", "difficultyHard", "difficultyHell", "difficultyInf"}) {
            list.push_back({"GameOverUI.difficultyName", difficulty, "", ""});
            list.push_back({"GameWinUI.difficultyName", difficulty, "", ""});
        }
        // The boss quests' buttons and the damage buff speak for themselves in both languages.
        for (const char* timer :
             {"Quest.easyTimeLeft", "Quest.normalTimeLeft", "Quest.hardTimeLeft"}) {
            for (const char* text : {"CALL THE BOSS", "보스 소환하기", "AVAILABLE IN 180 SEC",
                                     "180초 후에 시작가능"}) {
                list.push_back({timer, nullptr, text, ""});
            }
        }
        list.push_back({"Quest.damageBuffText", nullptr, "+20 ALL WEAPONS! (90)", ""});
        // The verdicts of the game-over screen are the same in both languages.
        for (const char* verdict :
             {"Poor fellar you outta luck!", "You can do better than this! Hopefully",
              "Not bad but you are still far from lucky", "Still a long way to go!"}) {
            list.push_back({"GameOverUI.overallDescription", nullptr, verdict, ""});
        }
        return list;
    }();
    return shown;
}

// The heroes' and enemies' names and descriptions, in the hero information window.
std::vector<Shown> informationWindowTexts(bool english) {
    const auto read = [](const std::string& file) {
        std::ifstream in(game::dataDirectory() / file);
        return nlohmann::json::parse(in);
    };
    std::vector<Shown> list;
    const char* nameField = english ? "unitName" : "unitNameKR";
    const char* descriptionField = english ? "description" : "descriptionKR";
    const nlohmann::json heroes = read("heroes.json");
    const nlohmann::json enemies = read("enemies.json");
    for (const auto& tier : heroes["tiers"]) {
        for (const auto& hero : tier["heroes"]) {
            list.push_back({"UnitInfoWindow.unitName", nullptr, hero[nameField], ""});
            list.push_back({"UnitInfoWindow.description", nullptr, hero[descriptionField], ""});
        }
    }
    for (const auto& enemy : enemies["enemies"]) {
        list.push_back(
            {"UnitInfoWindow.unitName", nullptr, enemy[english ? "name" : "nameKR"], ""});
    }
    return list;
}

// Twenty characters, as many as the name entry takes, in capitals.
constexpr const char* kLongestName = "ABCDEFGHIJKLMNOPQRST";

// The help window's pages, their titles and descriptions, in the current language.
std::vector<Shown> helpTexts(bool english) {
    std::vector<Shown> list;
    for (const game::HelpPage& page : game::loadHelpPages(game::dataPath("help.json"))) {
        list.push_back({"Tutorial.title", nullptr, english ? page.title : page.titleKR, ""});
        list.push_back(
            {"Tutorial.description", nullptr, english ? page.description : page.descriptionKR, ""});
    }
    return list;
}

const std::vector<Shown>& titleTexts() {
    static const std::vector<Shown> shown = {
        {"TitleSceneManager.confirmationWindowText", "confirmEasyMode", "", ""},
        {"TitleSceneManager.confirmationWindowText", "confirmHardMode", "", ""},
        {"TitleSceneManager.confirmationWindowText", "confirmHellMode", "", ""},
        {"TitleSceneManager.confirmationWindowText", "confirmInfMode", "", ""},
        {"TitleSceneManager.promoLabel", "promoText", "", ""},
        {"LocalizationIntroScene.roundsPlayed", "roundsPlayed", "", "12345"},
        {"LocalizationIntroScene.maxWave", "maxWave", "", "1234"},
        {"LocalizationIntroScene.maxDamage", "maxDamage", "", "1.234568E+07"},
        {"LeaderboardScreen.entries0_0", "noScores", "", ""},
        // A line of the best players with as long a name as the name entry takes, and a score
        // of ten digits.
        {"LeaderboardScreen.entries0_0", nullptr, "1.  " + std::string(kLongestName), ""},
        {"LeaderboardScreen.scores0_0", nullptr, "1,234,567,890   2027-01-04", ""},
        {"LeaderboardScreen.ranks0", "yourRank", "", "#1234  " + std::string(kLongestName)},
        {"LeaderboardScreen.ranks0", "notRanked", "", ""},
        {"AlertText.textUI", "settingsNotSaved", "", ""},
    };
    return shown;
}

const std::vector<Shown>& tutorialTexts() {
    static const std::vector<Shown> shown = [] {
        std::vector<Shown> list;
        static const std::vector<std::string> steps = [] {
            std::vector<std::string> keys;
            for (int step = 0; step <= 34; ++step) {
                keys.push_back(std::to_string(step));
            }
            return keys;
        }();
        for (const std::string& step : steps) {
            list.push_back({"TutorialManager.t", step.c_str(), "", ""});
        }
        return list;
    }();
    return shown;
}

// Keys that no box of the game shows yet, because the screen that shows them is still to come.
// Once a box shows one, the test asks to take it off this list.
const std::set<std::string> kNoBoxYet = {};

class TextFit : public BattleSession {
protected:
    static void SetUpTestSuite() {
        fonts = std::make_unique<engine::gl::TextCache>(game::engineDefinition().fonts);
    }
    static void TearDownTestSuite() { fonts.reset(); }

    // Measures what every box of the running scene shows now, and each text of `extra` in its
    // box, in the current language `language`; the keys measured go into `measuredKeys`.
    void measureScene(const std::string& sceneName, const std::string& language,
                      const std::vector<Shown>& extra) {
        const std::map<std::string, engine::Text*> boxes = textBoxes(scene());
        std::set<const engine::Text*> seen;
        for (const auto& [name, text] : boxes) {
            const std::vector<std::string> keys = keysShownIn(name, text->text());
            for (const std::string& key : keys) {
                measuredKeys[sceneName].insert(key);
            }
            // A box that several fields refer to is measured once.
            if (seen.insert(text).second) {
                check(language, sceneName + " " + name, keys.empty() ? "" : keys.front(),
                      text->text(), *text);
            }
        }
        for (const Shown& shown : extra) {
            const auto box = boxes.find(shown.box);
            if (box == boxes.end()) {
                continue;  // the screen with this box is still to come
            }
            std::string text = shown.before;
            if (shown.key != nullptr) {
                measuredKeys[sceneName].insert(shown.key);
                text += translated(language, shown.key);
            }
            text += shown.after;
            check(language, sceneName + " " + shown.box, shown.key ? shown.key : "", text,
                  *box->second);
        }
    }

    // The keys whose text box `boxName` shows as `shown`: the key a text switcher gives the box,
    // else every key whose text is exactly `shown` in the current language.
    std::vector<std::string> keysShownIn(const std::string& boxName, const std::string& shown) {
        for (const auto& label : game::LocalizationMainScene::labels()) {
            if (!label.key.empty() &&
                boxName == "LocalizationMainScene." + std::string(label.field)) {
                return {std::string(label.key)};
            }
        }
        for (const auto& label : game::LocalizationIntroScene::labels()) {
            if (!label.key.empty() &&
                boxName == "LocalizationIntroScene." + std::string(label.field)) {
                return {std::string(label.key)};
            }
        }
        for (const ListedLabel& label : listedLabels(scene())) {
            if (boxName == label.name && !label.key.empty()) {
                return {label.key};
            }
        }
        std::vector<std::string> keys;
        if (const game::Language* current = game::Localization::table.current()) {
            for (const auto& [key, text] : current->strings()) {
                if (text == shown) {
                    keys.push_back(key);
                }
            }
        }
        return keys;
    }

    // Measures `text` in `box` as the window sets it; an overflow is reported with its sizes.
    void check(const std::string& language, const std::string& boxName, const std::string& key,
               const std::string& text, const engine::Text& box) {
        if (text.empty()) {
            return;
        }
        const engine::gl::TextStyle style = engine::gl::textStyleFor(box, 1.0f);
        const engine::gl::TextExtent extent = fonts->measure(text, style);
        ++measured;
        if (!extent.fits) {
            std::ostringstream line;
            line << boxName << " " << language;
            if (!key.empty()) {
                line << " \"" << key << "\"";
            }
            line << ": " << extent.width << " x " << extent.height << " px (widest word "
                 << extent.widestWord << ") at " << style.pixelSize << " px in a "
                 << style.wrapWidth << " x " << style.fitHeight << " box: \"" << text << "\"";
            overflows.insert(line.str());
        }
    }

    // Every key of the scene's text resource is in both languages, not blank, and measured in
    // some box unless no box shows it yet.
    void expectEveryKeyInBothLanguagesAndMeasured(const std::string& sceneName) {
        const game::Language* korean = game::Localization::table.language("krKR");
        const game::Language* english = game::Localization::table.language("enEN");
        ASSERT_NE(korean, nullptr);
        ASSERT_NE(english, nullptr);
        for (const auto& [one, other] : {std::pair(korean, english), std::pair(english, korean)}) {
            for (const auto& [key, text] : one->strings()) {
                EXPECT_TRUE(other->contains(key))
                    << sceneName << ": \"" << key << "\" is missing in "
                    << other->LocalizationKey();
                EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos)
                    << sceneName << ": \"" << key << "\" is blank in " << one->LocalizationKey();
            }
        }
        for (const auto& [key, text] : korean->strings()) {
            const bool wasMeasured = measuredKeys[sceneName].count(key) != 0;
            if (kNoBoxYet.count(key) != 0) {
                EXPECT_FALSE(wasMeasured)
                    << sceneName << ": \"" << key << "\" has a box now; take it off kNoBoxYet";
            } else {
                EXPECT_TRUE(wasMeasured) << sceneName << ": no box shows \"" << key << "\"";
            }
        }
    }

    void expectNoOverflow() {
        std::ostringstream report;
        for (const std::string& line : overflows) {
            report << "\n  " << line;
        }
        EXPECT_TRUE(overflows.empty())
            << overflows.size() << " texts overflow their boxes:" << report.str();
        EXPECT_GT(measured, 0);
    }

    static inline std::unique_ptr<engine::gl::TextCache> fonts;
    std::map<std::string, std::set<std::string>> measuredKeys;
    std::set<std::string> overflows;
    int measured = 0;
};

TEST_F(TextFit, BattleSceneInBothLanguages) {
    startBattle("Easy");
    for (const char* language : {"krKR", "enEN"}) {
        const bool english = std::string(language) == "enEN";
        run(std::string("call LocalizationMainScene.") +
            (english ? "SelectEnglish" : "SelectKorean"));
        frames(1);  // the quest screen's own texts follow the language at the next frame
        std::vector<Shown> shown = battleTexts();
        const std::vector<Shown> information = informationWindowTexts(english);
        shown.insert(shown.end(), information.begin(), information.end());
        const std::vector<Shown> help = helpTexts(english);
        shown.insert(shown.end(), help.begin(), help.end());
        // The sponsored clip's countdown at its longest (a clip lasts at most 60 s) and its end.
        shown.push_back({"SponsoredClip.countdownText", nullptr,
                         game::SponsoredClip::countdownWording(60), ""});
        shown.push_back(
            {"SponsoredClip.countdownText", nullptr, game::SponsoredClip::countdownWording(0), ""});
        measuredKeys["battle"].insert({"clipCountdown", "clipRewardEarned"});
        measureScene("battle", language, shown);
    }
    expectEveryKeyInBothLanguagesAndMeasured("battle");
    expectNoOverflow();
}

TEST_F(TextFit, TitleSceneInBothLanguagesBeforeAndAfterHellIsCleared) {
    for (const float hellDamage : {0.0f, 5000.0f}) {
        run("set HellMaxDamageToBoss float " + std::to_string(hellDamage));
        run("load 0");
        frames(1);
        for (const char* language : {"krKR", "enEN"}) {
            const bool english = std::string(language) == "enEN";
            run(std::string("call LocalizationIntroScene.") +
                (english ? "SelectEnglish" : "SelectKorean"));
            measureScene("title", language, titleTexts());
        }
    }
    expectEveryKeyInBothLanguagesAndMeasured("title");
    expectNoOverflow();
}

TEST_F(TextFit, TutorialInBothLanguages) {
    for (const char* language : {"krKR", "enEN"}) {
        run(std::string("set Language string ") + language);
        run("load 2");
        frames(1);
        measureScene("tutorial", language, tutorialTexts());
    }
    expectEveryKeyInBothLanguagesAndMeasured("tutorial");
    expectNoOverflow();
}

}  // namespace
}  // namespace battle_test
