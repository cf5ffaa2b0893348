/*
 * Writes the title scene's labels in the current language and handles the two language buttons. A
 * static table pairs each element's field name with a translation key, and its row number is also
 * the index into texts, so building, describing and relabelling share one order. A button stores
 * the choice, switches the localization table and then runs the sweep again, in that order,
 * because the sweep reads the table's current language.
 */
#include "game/title/LocalizationIntroScene.h"

#include <stdexcept>
#include <string>

#include "engine/render/Color.h"
#include "game/audio/AudioManager.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

const std::array<LocalizationIntroScene::Label, LocalizationIntroScene::kLabelCount>&
LocalizationIntroScene::labels() {
    // Several elements may share a key: statsTitle and infStatsTitle both show "statsTitle". Rows
    // can be reordered freely, since elements are reached by field name through text().
    static const std::array<Label, kLabelCount> table = {{
        {"gameTitle", "gameTitle"},     {"touchScreenToStart", "touchScreenToStart"},
        {"selectMode", "selectMode"},   {"easyMode", "easyMode"},
        {"hardMode", "hardMode"},       {"hellMode", "hellMode"},
        {"statsTitle", "statsTitle"},   {"infStatsTitle", "statsTitle"},
        {"easy", "easyMode"},           {"hard", "hardMode"},
        {"hell", "hellMode"},           {"roundsPlayed", "roundsPlayed"},
        {"maxWave", "maxWave"},         {"maxDamage", "maxDamage"},
        {"overall", "overall"},         {"introDescripton", ""},
        {"confirmYes", "yes"},          {"confirmNo", "no"},
        {"infStatsOverall", "overall"}, {"infRoundsPlayed", "roundsPlayed"},
        {"infMaxWave", "maxWave"},      {"infDescription", "infDescription"},
    }};
    return table;
}

// Returns a reference so that the caller can assign the element. A misspelt field throws instead
// of leaving a label unset unnoticed.
engine::Ref<engine::Text>& LocalizationIntroScene::text(std::string_view field) {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].field == field) {
            return texts[i];
        }
    }
    throw std::out_of_range("LocalizationIntroScene has no label " + std::string(field));
}

void LocalizationIntroScene::describe(engine::FieldVisitor& v) {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string field(table[i].field);
        v.value(field.c_str(), texts[i]);
    }
    v.value("bottomText", bottomText);
    v.value("confirmText", confirmText);
    v.value("luck", luck);
    v.value("statsDescription", statsDescription);
    v.action("ChangeIntroTexts", [this] { ChangeIntroTexts(); });
    v.action("SelectEnglish", [this] { SelectEnglish(); });
    v.action("SelectKorean", [this] { SelectKorean(); });
}

void LocalizationIntroScene::ChangeIntroTexts() {
    const auto& table = labels();
    for (size_t i = 0; i < table.size(); ++i) {
        engine::Text* element = texts[i].get();
        if (!table[i].key.empty()) {
            // Looked up before the element is tested, so a key absent from the language throws
            // even when no element is attached. The exception ends the sweep and later labels keep
            // their text.
            const std::string& shown = Localization::Translation(table[i].key);
            if (element != nullptr) {
                element->setText(shown);
            }
            continue;
        }
        // The intro description: a cleared Hell earns the second dialogue, big and red.
        if (storedDamageRecord("HellMaxDamageToBoss") > 0.0f) {
            const std::string& shown = Localization::Translation("introDialogue2");
            if (element != nullptr) {
                element->setText(shown);
                // The look changes along with the text, and only in this branch; the first
                // dialogue keeps whatever alignment, colour and size the element has.
                element->setAlignment(engine::TextAlignment::Center);
                element->setColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
                element->setFontSize(110);
            }
        } else {
            const std::string& shown = Localization::Translation("introDialogue1");
            if (element != nullptr) {
                element->setText(shown);
            }
        }
    }
    // These carry their own keys and come last, so a missing key in the fixed table also leaves
    // them unchanged.
    for (auto& [key, element] : moreLabels) {
        const std::string& shown = Localization::Translation(key);
        if (element) {
            element->setText(shown);
        }
    }
}

void LocalizationIntroScene::SelectEnglish() {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play("ButtonClick");
    }
    // Stored under the same key that storedLanguage reads, so the choice outlasts this scene.
    settings().setString("Language", "enEN");
    Localization::SelectLanguage("enEN");
    ChangeIntroTexts();
}

void LocalizationIntroScene::SelectKorean() {
    if (AudioManagerTitleScene::instance) {
        AudioManagerTitleScene::instance->Play("ButtonClick");
    }
    settings().setString("Language", "krKR");
    Localization::SelectLanguage("krKR");
    ChangeIntroTexts();
}

}  // namespace game
