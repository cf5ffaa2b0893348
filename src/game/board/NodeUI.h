#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

/// The node action panel: the place button (summon, or sell on an occupied node), whose caption
/// is the panel label, and the upgrade button (merge).
class NodeUI final : public engine::ComponentOf<NodeUI> {
public:
    static constexpr const char* kClassName = "NodeUI";

    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> upgradeButton;

    /// Both buttons off; the label reads the "hero" text.
    void disablePlaceButton();
    /// Both buttons on; the label stays.
    void enablePlaceButton();
    /// 1: the label reads "hireHero"; 0: "retireHero"; any other value changes nothing.
    void alterText(int i);

    /// The place button's caption, or nullptr when the button has none.
    engine::Text* label() const;

    void describe(engine::FieldVisitor& v) override;

private:
    void setLabel(const char* key);
};

}  // namespace game
