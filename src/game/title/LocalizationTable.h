#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// Settings key under which the player's language is stored, and its two values.
inline constexpr std::string_view kLanguageSettingKey = "Language";
inline constexpr std::string_view kEnglishLanguageKey = "enEN";
inline constexpr std::string_view kKoreanLanguageKey = "krKR";

/// Name of the text resource a scene loads, by the scene's build index (0 title, 1 battle,
/// 2 tutorial); nothing for any other index.
std::optional<std::string_view> textResourceForScene(int sceneIndex);

/// True exactly when the stored language value is "enEN".
bool isEnglish(std::string_view storedLanguage);

/// The inline bilingual convention: `english` exactly when `storedLanguage` is "enEN", `korean`
/// otherwise (also for an empty, missing or unknown value). The result views one of the
/// arguments, so it lives as long as they do.
std::string_view pickLanguage(std::string_view storedLanguage, std::string_view english,
                              std::string_view korean);

/// A lookup that found nothing. Nobody handles it on the spot: it ends the step that made the
/// lookup, and the component layer catches and logs it.
class TranslationError : public std::runtime_error {
public:
    enum class Kind {
        MissingText,      ///< the current language has no text under key()
        MissingLanguage,  ///< the loaded resource has no language key()
        NoLanguage,       ///< a text lookup before any language was ever loaded
    };

    /// `key` is the text key or the requested language key; `language` the current language key
    /// (empty when there is none).
    TranslationError(Kind kind, std::string key, std::string language);

    Kind kind() const { return kind_; }
    const std::string& key() const { return key_; }
    const std::string& language() const { return language_; }

private:
    Kind kind_;
    std::string key_;
    std::string language_;
};

/// Hash for string maps that can be searched with a std::string_view.
struct StringKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename Value>
using StringKeyMap = std::unordered_map<std::string, Value, StringKeyHash, std::equal_to<>>;

/// One language of a text resource: its key ("enEN", "krKR") and its texts by text key.
/// Keys compare exactly (case-sensitive).
class Language {
public:
    using Strings = StringKeyMap<std::string>;

    Language(std::string localizationKey, Strings strings);

    const std::string& LocalizationKey() const { return localizationKey_; }
    void SetLocalizationKey(std::string localizationKey);

    /// The text stored under `key`; throws TranslationError (MissingText) when there is none.
    const std::string& GetString(std::string_view key) const;

    bool contains(std::string_view key) const { return strings_.find(key) != strings_.end(); }
    const Strings& strings() const { return strings_; }

private:
    std::string localizationKey_;
    Strings strings_;
};

/// What a load had to say: one log line per problem, each naming the resource and what is wrong.
/// Empty after a clean load.
struct LoadReport {
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

/// The language tables of the running scene: every language of the scene's text resource, their
/// labels, and the current language that every lookup uses.
///
/// A load replaces the tables, then reads the document's languages in order; the first one
/// becomes current. A broken resource stops the load where the fault is: the languages read
/// before it stay, and if not even the first language was read, the current language is still
/// the one of the previous load.
class LocalizationTable {
public:
    /// Loads the languages of one text resource from its whole XML text. `resourceName` only
    /// names the resource in the problem lines.
    LoadReport load(std::string_view resourceName, std::string_view xmlText);

    /// Loads the languages of a text resource converted by convertedText() (the browser build
    /// reads its text resources so, checked and converted when it is built). A text that is not
    /// such a conversion is reported like a broken resource and loads nothing.
    LoadReport loadConverted(std::string_view resourceName, std::string_view convertedText);

    /// The loaded languages, their labels and texts, as one JSON text that loadConverted() reads
    /// back to the same tables.
    std::string convertedText() const;

    /// The resource could not be read at all: the tables are emptied as at the start of every
    /// load, the current language is kept, and the problem line gives `reason`.
    LoadReport loadMissing(std::string_view resourceName, std::string_view reason);

    /// The current language's text under `key`; no fallback to another language or to the key.
    /// Throws TranslationError. The reference is valid until the next load.
    const std::string& translation(std::string_view key) const;

    /// Makes the language `languageKey` of the loaded resource current. Throws TranslationError
    /// (MissingLanguage) and leaves the current language as it was when there is no such language.
    void selectLanguage(std::string_view languageKey);

    /// The current language, or null before anything was loaded.
    const Language* current() const { return current_.get(); }

    /// The loaded language `languageKey`, or null.
    const Language* language(std::string_view languageKey) const;

    /// The label of the loaded language `languageKey` (the second attribute of its element), or
    /// null.
    const std::string* languageLabel(std::string_view languageKey) const;

    /// Keys of the loaded languages, in document order.
    const std::vector<std::string>& languageKeys() const { return languageOrder_; }

    /// Every (language key, text key) pair of `requiredKeys` that a loaded language lacks, in
    /// language order, then in the order of `requiredKeys`.
    std::vector<std::pair<std::string, std::string>> missingKeys(
        std::span<const std::string_view> requiredKeys) const;

private:
    void clearTables();

    StringKeyMap<std::shared_ptr<const Language>> languages_;
    StringKeyMap<std::string> languageList_;
    std::vector<std::string> languageOrder_;
    // Shared so that it outlives a load that replaces the tables but fails before its first
    // language.
    std::shared_ptr<const Language> current_;
};

/// The ending of the text resource files this build reads: ".xml" in the window, ".json" (the
/// same resources, checked and converted when the browser build is made) in the browser.
std::string_view textResourceSuffix();

/// Loads `text`, the whole file of a text resource in this build's form, into `table`.
LoadReport loadTextResource(LocalizationTable& table, std::string_view resourceName,
                            std::string_view text);

}  // namespace game
