#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// Sets every fixed label of the title scene in the current language, and switches language.
class LocalizationIntroScene final : public engine::ComponentOf<LocalizationIntroScene> {
public:
    static constexpr const char* kClassName = "LocalizationIntroScene";

    /// One label of the sweep: the text element's field name and the key it shows.
    struct Label {
        std::string_view field;
        std::string_view key;  // empty: the intro description, chosen by the Hell record
    };
    static constexpr size_t kLabelCount = 22;
    static const std::array<Label, kLabelCount>& labels();

    /// The swept text elements, in the order of `labels()`.
    std::array<engine::Ref<engine::Text>, kLabelCount> texts;
    /// Labels the sweep never changes (the statistics' footnote is relabelled with
    /// `moreLabels`).
    engine::Ref<engine::Text> bottomText;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Text> luck;
    engine::Ref<engine::Text> statsDescription;

    /// Further labels of the scene's own screens (name entry, leaderboards, ...): key and element,
    /// relabelled after the swept ones.
    std::vector<std::pair<std::string, engine::Ref<engine::Text>>> moreLabels;

    /// A swept text element by its field name, for the scene builder.
    engine::Ref<engine::Text>& text(std::string_view field);

    void ChangeIntroTexts();
    void SelectEnglish();
    void SelectKorean();

    void describe(engine::FieldVisitor& v) override;
};

}  // namespace game
