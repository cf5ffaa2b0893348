/*
 * Switches the panel's two buttons together and keeps the place button's caption in step with the
 * selection, using localized texts.
 */
#include "game/board/NodeUI.h"

#include "game/title/Localization.h"

namespace game {

void NodeUI::describe(engine::FieldVisitor& v) {
    v.value("placeButton", placeButton);
    v.value("upgradeButton", upgradeButton);
    // The caption is no field of its own; shown so that the dump lists the label.
    engine::Ref<engine::Text> caption = label();
    // This is a local reference, so a visitor that writes to it does not change the panel.
    v.value("label", caption);
}

engine::Text* NodeUI::label() const {
    if (!placeButton) {
        return nullptr;
    }
    return placeButton->object().getComponentInChildren<engine::Text>(true);
}

void NodeUI::setLabel(const char* key) {
    const std::string& text = Localization::Translation(key);
    if (engine::Text* caption = label()) {
        caption->setText(text);
    }
}

void NodeUI::disablePlaceButton() {
    placeButton->setInteractable(false);
    upgradeButton->setInteractable(false);
    setLabel("hero");
}

// Leaves the "hero" text from disablePlaceButton in place, so callers set the label themselves
// through alterText.
void NodeUI::enablePlaceButton() {
    placeButton->setInteractable(true);
    upgradeButton->setInteractable(true);
}

void NodeUI::alterText(int i) {
    if (i == 1) {
        setLabel("hireHero");
    } else if (i == 0) {
        setLabel("retireHero");
    }
}

}  // namespace game
