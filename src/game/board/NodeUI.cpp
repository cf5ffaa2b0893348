/*
 * Keeps the panel's two buttons and its caption in step with the selected tile. While on_ is set,
 * onFrame works out each frame which button would do something, from the tile's hero and the
 * diamonds left. The caption goes its own way: it changes through alterText and
 * disablePlaceButton, not with the frames.
 */
#include "game/board/NodeUI.h"

#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"

namespace game {

void NodeUI::describe(engine::FieldVisitor& v) {
    v.value("placeButton", placeButton);
    v.value("upgradeButton", upgradeButton);
    // The caption is no field of its own; shown so that the dump lists the label.
    engine::Ref<engine::Text> caption = label();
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
    // Without this the next frame would switch the buttons back on.
    on_ = false;
    placeButton->setInteractable(false);
    upgradeButton->setInteractable(false);
    setLabel("hero");
}

void NodeUI::enablePlaceButton() {
    on_ = true;
    const BuildManager* board = BuildManager::instance.get();
    // Without a manager or a selection both buttons stay inactive, though the panel counts as on.
    showWhatActs(board != nullptr ? board->selectedNodeComponent() : nullptr);
}

void NodeUI::onFrame(float /*deltaTime*/) {
    // The tile's hero and the purse change under a selection.
    if (const BuildManager* board = BuildManager::instance.get(); on_ && board != nullptr) {
        showWhatActs(board->selectedNodeComponent());
    }
}

void NodeUI::showWhatActs(const Node* node) {
    if (!on_) {
        return;
    }
    const bool hero = node != nullptr && node->unit;
    // An occupied tile needs no diamond, because the press then leads to a sale. With 0 diamonds a
    // tile with a hero has both buttons active, an empty one neither.
    placeButton->setInteractable(hero || (node != nullptr && PlayerStats::Diamond > 0));
    upgradeButton->setInteractable(hero);
}

void NodeUI::alterText(int i) {
    if (i == 1) {
        setLabel("hireHero");
    } else if (i == 0) {
        setLabel("retireHero");
    }
}

}  // namespace game
