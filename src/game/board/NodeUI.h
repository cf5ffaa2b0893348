#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Node;

/// The node action panel: the place button (summon, or sell on an occupied node), whose caption
/// is the panel label, and the upgrade button (merge).
class NodeUI final : public engine::ComponentOf<NodeUI> {
public:
    static constexpr const char* kClassName = "NodeUI";

    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> upgradeButton;

    /// Both buttons off; the label reads the "hero" text.
    void disablePlaceButton();
    /// Both buttons on where they act; the label stays. While on, each frame switches off the
    /// one that would do nothing: merge on an empty tile, summon on an empty tile without a
    /// diamond.
    void enablePlaceButton();
    /// 1: the label reads "hireHero"; 0: "retireHero"; any other value changes nothing.
    void alterText(int i);

    /// The place button's caption, or nullptr when the button has none.
    engine::Text* label() const;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;
    /// While the buttons are on, switches off those that would do nothing for `selected` (the
    /// selected node, or nullptr): merge without a hero, summon without a hero or a diamond.
    void showWhatActs(const Node* selected);

private:
    void setLabel(const char* key);

    bool on_ = false;
};

}  // namespace game
