/*
 * Keeps the battle scene's labels in step with the chosen language. A fixed table names each
 * label's element, text key and suffix, and the element itself sits at the same index in texts.
 * Choosing a language stores it, switches the shared Localization table and then sweeps over all
 * labels; the first frame does this with the stored language. The scene's text resource must be
 * loaded by then, because both the switch and the lookups throw when something is missing.
 */
#include "game/title/LocalizationMainScene.h"

#include <stdexcept>
#include <string>

#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

const std::array<LocalizationMainScene::Label, LocalizationMainScene::kLabelCount>&
LocalizationMainScene::labels() {
    // Row order matters, since row i describes texts[i]. The row count must equal kLabelCount:
    // surplus rows do not compile, while missing ones would become blank labels whose empty key is
    // treated as the win message.
    static const std::array<Label, kLabelCount> table = {{
        {"wave", "wave", ""},
        {"lives", "lives", ""},
        {"hero", "tilePanel", ""},
        {"classUpgrade", "classUpgrade", ""},
        {"damageUpgrade", "damageUpgrade", ""},
        {"quest", "quest", ""},
        {"heroInfo", "heroInfo", ""},
        {"diamondToGold", "diamondToGOLD", ""},
        {"Q1Title", "Q1Title", ""},
        {"Q1Body", "Q1Body", ""},
        {"Q2Title", "Q2Title", ""},
        {"Q2Body", "Q2Body", ""},
        {"Q3Title", "Q3Title", ""},
        {"Q3Body", "Q3Body", ""},
        {"Q4Title", "Q4Title", ""},
        {"Q4Body", "Q4Body", ""},
        {"Q5Title", "Q5Title", ""},
        {"Q5Body", "Q5Body", ""},
        {"Q6Title", "Q6Title", ""},
        {"Q6Body", "Q6Body", ""},
        {"Q7Title", "Q7Title", ""},
        {"Q7Body", "Q7Body", ""},
        {"Q8Title", "Q8Title", ""},
        {"Q8Body", "Q8Body", ""},
        {"resume", "resume", ""},
        {"musicVolume", "musicVolume", ""},
        {"sfxVolume", "sfxVolume", ""},
        {"gold", "gold", ""},
        {"nextWave", "nextWave", ""},
        {"mainScreen", "mainScreen", ""},
        {"cameraText", "zoomedIn", ""},
        {"returnMainMenu", "returnMainMenu", ""},
        {"sellHero", "sellHero", ""},
        {"returnMainMenuYes", "yes", ""},
        {"returnMainMenuNo", "no", ""},
        {"sellHeroYes", "yes", ""},
        {"sellHeroNo", "no", ""},
        {"suTitle", "specialUnitTitle", ""},
        {"suFire", "fire", ""},
        {"suIce", "ice", ""},
        {"suElec", "elec", ""},
        {"suFirearm", "firearm", ""},
        {"suLaser", "laser", ""},
        {"suSword", "sword", ""},
        {"suDescription", "specialUnitDescription", ""},
        {"luckyDrawTitle", "luckyDrawTitle", ""},
        {"common", "common", " 95%"},
        {"rare", "rare", " 4%"},
        {"super", "super", " ??%"},
        {"legendary", "legend", " ??%"},
        {"tutorial", "tutorial", ""},
        {"tutorialButton", "tutorial", ""},
        {"gameoverWave", "wavesSurvived", ""},
        {"gameoverOverall", "overall", ""},
        {"gameoverRetry", "retry", ""},
        {"gameoverMenu", "mainMenu", ""},
        {"gamewinMessage", "", ""},
        {"gamewinDPS", "dps", ""},
        {"gamewinMenu", "mainMenu", ""},
        {"admobWindow", "admobWindow", ""},
        {"admobWindowAccept", "admobWindowAccept", ""},
        // The result screens' headings and the win screen's overall label.
        {"gameoverTitle", "gameOver", ""},
        {"gamewinTitle", "victory", ""},
        {"gamewinOverall", "overall", ""},
        // The battle screen's button that reopens the super-hero choice of the firearm quest.
        {"suReopen", "specialUnitButton", ""},
    }};
    return table;
}

// Returns a reference to the slot itself, so the caller can assign the element through it. An
// unknown name throws, so a misspelt field shows up at once.
engine::Ref<engine::Text>& LocalizationMainScene::text(std::string_view field) {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].field == field) {
            return texts[i];
        }
    }
    throw std::out_of_range("LocalizationMainScene has no label " + std::string(field));
}

void LocalizationMainScene::describe(engine::FieldVisitor& v) {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        // The copy supplies the terminating null that c_str() promises and a string_view does not.
        const std::string field(table[i].field);
        v.value(field.c_str(), texts[i]);
    }
    v.action("ChangeMainTexts", [this] { ChangeMainTexts(); });
    v.action("SelectEnglish", [this] { SelectEnglish(); });
    v.action("SelectKorean", [this] { SelectKorean(); });
}

void LocalizationMainScene::ChangeMainTexts() {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        std::string_view key = table[i].key;
        // The one row with an empty key is the win message, whose key depends on the stored
        // difficulty: "Hard" selects "gamewinMessageHard". The setting is read at each sweep, so a
        // later change takes effect at the next one.
        if (key.empty()) {
            const std::string difficulty = storedDifficulty();
            if (difficulty == "Hell") {
                key = "gamewinMessageHell";
            } else if (difficulty == "Hard") {
                key = "gamewinMessageHard";
            } else if (difficulty == "Easy") {
                key = "gamewinMessageEasy";
            } else {
                continue;  // the endless difficulty has no win message
            }
        }
        // A missing key throws here and ends the sweep; later labels keep their old text.
        std::string shown = Localization::Translation(key) + std::string(table[i].suffix);
        // The lookup comes before this check, so a missing text ends the sweep even when the label
        // has no element.
        if (texts[i]) {
            texts[i]->setText(std::move(shown));
        }
    }
}

// The table must switch before the sweep, which reads from its current language. If the language
// is not loaded, SelectLanguage throws and the labels keep their text, although the setting has
// already been written.
void LocalizationMainScene::SelectEnglish() {
    settings().setString("Language", "enEN");
    Localization::SelectLanguage("enEN");
    ChangeMainTexts();
}

void LocalizationMainScene::SelectKorean() {
    settings().setString("Language", "krKR");
    Localization::SelectLanguage("krKR");
    ChangeMainTexts();
}

void LocalizationMainScene::onFirstFrame() {
    // Any stored value other than "enEN", a missing one included, leads to Korean. The call also
    // writes the setting, so afterwards the store holds one of the two keys.
    if (storedLanguage() == "enEN") {
        SelectEnglish();
    } else {
        SelectKorean();
    }
    ChangeMainTexts();
}

}  // namespace game
