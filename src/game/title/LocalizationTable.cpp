/*
 * Holds the languages of one text resource and looks texts up in the current one. loadConverted
 * parses a JSON document into three tables that share the language key: the languages, their
 * labels and their order in the document. A successful load makes the first language current,
 * selectLanguage switches it, and translation reads from it. convertedText writes the tables back
 * out as JSON, and missingKeys checks them against a list of required keys.
 */
#include "game/title/LocalizationTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace game {

namespace {

// The position is the scene index: 1 gives "localizationMainXML", and 3 or -1 gives no resource.
constexpr std::array<std::string_view, 3> kSceneTextResources = {
    "localizationIntroXML",
    "localizationMainXML",
    "localizationTutorialXML",
};

}  // namespace

std::optional<std::string_view> textResourceForScene(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(kSceneTextResources.size())) {
        return std::nullopt;
    }
    return kSceneTextResources[static_cast<std::size_t>(sceneIndex)];
}

bool isEnglish(std::string_view storedLanguage) {
    return storedLanguage == kEnglishLanguageKey;
}

// English needs an exact match, case included; every other stored value, an empty one too, picks
// the Korean text.
std::string_view pickLanguage(std::string_view storedLanguage, std::string_view english,
                              std::string_view korean) {
    return isEnglish(storedLanguage) ? english : korean;
}

namespace {

// For MissingLanguage, `key` holds the language key that was asked for, not a text key. NoLanguage
// leaves the switch, so the last return serves it.
std::string describeTranslationError(TranslationError::Kind kind, const std::string& key,
                                     const std::string& language) {
    switch (kind) {
        case TranslationError::Kind::MissingText:
            return "localization: no text \"" + key + "\" in language \"" + language + "\"";
        case TranslationError::Kind::MissingLanguage:
            return "localization: no language \"" + key + "\" in the loaded text resource";
        case TranslationError::Kind::NoLanguage:
            break;
    }
    return "localization: no language loaded to look up \"" + key + "\"";
}

}  // namespace

// The base class is initialised first, so the message is built while key and language still hold
// their text; the moves come after.
TranslationError::TranslationError(Kind kind, std::string key, std::string language)
    : std::runtime_error(describeTranslationError(kind, key, language)),
      kind_(kind),
      key_(std::move(key)),
      language_(std::move(language)) {}

Language::Language(std::string localizationKey, Strings strings)
    : localizationKey_(std::move(localizationKey)), strings_(std::move(strings)) {}

void Language::SetLocalizationKey(std::string localizationKey) {
    localizationKey_ = std::move(localizationKey);
}

// The reference points into this object's own strings, so a caller that needs the text for longer
// than the Language lives must copy it.
const std::string& Language::GetString(std::string_view key) const {
    auto found = strings_.find(key);
    if (found == strings_.end()) {
        throw TranslationError(TranslationError::Kind::MissingText, std::string(key),
                               localizationKey_);
    }
    return found->second;
}

// The three tables are emptied together because other methods rely on them holding the same keys.
// current_ is left alone and shares ownership of its language, so after a failed load translation
// still answers from the language selected last.
void LocalizationTable::clearTables() {
    languages_ = {};
    languageList_ = {};
    languageOrder_.clear();
}

LoadReport LocalizationTable::loadMissing(std::string_view resourceName, std::string_view reason) {
    clearTables();
    std::string line = std::string(resourceName) + ": text resource not found";
    if (!reason.empty()) {
        line += " (" + std::string(reason) + ")";
    }
    return LoadReport{{std::move(line)}};
}

LoadReport LocalizationTable::loadConverted(std::string_view resourceName,
                                            std::string_view convertedText) {
    clearTables();
    const std::string name(resourceName);
    // Clears again because languages ahead of the faulty one are already in the tables: an error
    // in the second language must not leave the first behind.
    const auto broken = [&](const std::string& what) {
        clearTables();
        return LoadReport{{name + ": not a converted text resource: " + what + "; nothing loaded"}};
    };
    // The false turns parse exceptions off; malformed text yields a discarded value instead, which
    // is tested next. The contains test has to come before the const operator[], which is
    // undefined for an absent key.
    const nlohmann::json document = nlohmann::json::parse(convertedText, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("languages") ||
        !document["languages"].is_array()) {
        return broken("no list of languages");
    }
    std::vector<std::pair<std::shared_ptr<const Language>, std::string>> read;
    for (const nlohmann::json& entry : document["languages"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            !entry.contains("label") || !entry["label"].is_string() || !entry.contains("texts") ||
            !entry["texts"].is_object()) {
            return broken("a language without its key, label and texts");
        }
        Language::Strings texts;
        for (const auto& [key, text] : entry["texts"].items()) {
            if (!text.is_string()) {
                return broken("text \"" + key + "\" is not a string");
            }
            texts.emplace(key, text.get<std::string>());
        }
        const std::string key = entry["key"].get<std::string>();
        // The tables started empty, so a hit means a repeat within this document. Without the
        // check emplace would keep the first language, while the order list would name the key
        // twice.
        if (languages_.contains(key)) {
            return broken("language key \"" + key + "\" appears twice");
        }
        auto language = std::make_shared<const Language>(key, std::move(texts));
        languages_.emplace(key, language);
        languageList_.emplace(key, entry["label"].get<std::string>());
        languageOrder_.push_back(key);
        read.emplace_back(std::move(language), key);
    }
    if (read.empty()) {
        return broken("no language");
    }
    // Reached only when the whole document was accepted. Each successful load therefore resets the
    // choice: a document listing krKR before enEN starts in Korean until selectLanguage is called.
    current_ = read.front().first;
    return {};
}

std::string LocalizationTable::convertedText() const {
    nlohmann::ordered_json languages = nlohmann::ordered_json::array();
    for (const std::string& key : languageOrder_) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        // Texts are sorted by key so that the output does not depend on the container's iteration
        // order, while languages keep their load order. The unchecked find results rely on
        // loadConverted adding each key to all three tables.
        std::vector<std::pair<std::string, std::string>> sorted(
            languages_.find(key)->second->strings().begin(),
            languages_.find(key)->second->strings().end());
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [textKey, text] : sorted) {
            texts[textKey] = text;
        }
        languages.push_back(
            {{"key", key}, {"label", languageList_.find(key)->second}, {"texts", texts}});
    }
    return nlohmann::ordered_json{{"languages", languages}}.dump(1);
}

const std::string& LocalizationTable::translation(std::string_view key) const {
    if (!current_) {
        throw TranslationError(TranslationError::Kind::NoLanguage, std::string(key), "");
    }
    return current_->GetString(key);
}

void LocalizationTable::selectLanguage(std::string_view languageKey) {
    auto found = languages_.find(languageKey);
    // An unknown key throws before the assignment, so the current language stays selected.
    if (found == languages_.end()) {
        throw TranslationError(TranslationError::Kind::MissingLanguage, std::string(languageKey),
                               current_ ? current_->LocalizationKey() : std::string());
    }
    current_ = found->second;
}

// The pointer belongs to the table and may dangle after the next load; null means the language is
// not loaded.
const Language* LocalizationTable::language(std::string_view languageKey) const {
    auto found = languages_.find(languageKey);
    return found == languages_.end() ? nullptr : found->second.get();
}

const std::string* LocalizationTable::languageLabel(std::string_view languageKey) const {
    auto found = languageList_.find(languageKey);
    return found == languageList_.end() ? nullptr : &found->second;
}

// Results are grouped by language in load order, then follow requiredKeys. With enEN complete and
// krKR lacking only "wave", the result is the single pair krKR and "wave"; an empty result means
// nothing is missing.
std::vector<std::pair<std::string, std::string>> LocalizationTable::missingKeys(
    std::span<const std::string_view> requiredKeys) const {
    std::vector<std::pair<std::string, std::string>> missing;
    for (const std::string& languageKey : languageOrder_) {
        const Language& language = *languages_.find(languageKey)->second;
        for (std::string_view key : requiredKeys) {
            if (!language.contains(key)) {
                missing.emplace_back(languageKey, std::string(key));
            }
        }
    }
    return missing;
}

}  // namespace game
