#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/title/LocalizationTable.h"

namespace game {

/// Loads the text resource of the scene it lives in when it is created, and offers the one
/// lookup every part of the game uses. The tables are class-wide and replaced by each scene.
class Localization final : public engine::ComponentOf<Localization> {
public:
    static constexpr const char* kClassName = "Localization";

    /// Resource names by scene index: title, battle, tutorial.
    std::array<std::string, 3> xmlFiles = {"localizationIntroXML", "localizationMainXML",
                                           "localizationTutorialXML"};

    static inline LocalizationTable table;

    /// The current language's text for `identifier`. Throws TranslationError when it has none,
    /// which ends the calling step.
    static const std::string& Translation(std::string_view identifier) {
        return table.translation(identifier);
    }
    /// Makes `localizationKey` ("enEN", "krKR") the current language; throws when not loaded.
    static void SelectLanguage(std::string_view localizationKey) {
        table.selectLanguage(localizationKey);
    }

    void onCreate() override;
};

/// The file that holds the text resource `name`.
std::string textResourcePath(const std::string& name);

}  // namespace game
