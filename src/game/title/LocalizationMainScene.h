#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// Sets every fixed label of the battle scene in the current language, and switches language.
class LocalizationMainScene final : public engine::ComponentOf<LocalizationMainScene> {
public:
    static constexpr const char* kClassName = "LocalizationMainScene";

    /// One label: the text element's field name, the key it shows, and what follows the text.
    struct Label {
        std::string_view field;
        std::string_view key;  // empty: chosen by the stored difficulty (the win message)
        std::string_view suffix;
    };
    static constexpr size_t kLabelCount = 65;
    /// Every label in the order the sweep sets them.
    static const std::array<Label, kLabelCount>& labels();

    /// The text elements, in the order of `labels()`.
    std::array<engine::Ref<engine::Text>, kLabelCount> texts;
    /// The text element of a label by its field name, for the scene builder.
    engine::Ref<engine::Text>& text(std::string_view field);

    void ChangeMainTexts();
    void SelectEnglish();
    void SelectKorean();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
};

}  // namespace game
