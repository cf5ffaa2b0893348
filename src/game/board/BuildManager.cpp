/*
 * Keeps track of the selected tile and does the shared work of putting heroes on it. SelectNode
 * and DeselectNode change the tint, the panel and the buttons together, and checkUnit brings the
 * label in line with the tile. A summon first has requireTemplates check the lists, then takes a
 * template from templates() and passes it to placeHero, which works on whatever tile is selected
 * at that moment. Much of the battle code finds this object through `instance`, set in onCreate.
 */
#include "game/board/BuildManager.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/board/Node.h"
#include "game/board/NodeUI.h"
#include "game/effects/AlertText.h"
#include "game/state/PlayerStats.h"

namespace game {

void BuildManager::describe(engine::FieldVisitor& v) {
    v.value("touchColor.r", touchColor.r);
    v.value("touchColor.g", touchColor.g);
    v.value("touchColor.b", touchColor.b);
    v.value("touchColor.a", touchColor.a);
    v.value("ReallySellUnitWindow", ReallySellUnitWindow);
    v.value("selectedNode", selectedNode);
    v.value("nodeUI", nodeUI);
    v.value("SlotMachine", SlotMachine);
    v.value("slotMachineOpen", slotMachineOpen);
    v.value("spawnPrefabsCommon", spawnPrefabsCommon);
    v.value("spawnPrefabsRare", spawnPrefabsRare);
    v.value("spawnPrefabsSuper", spawnPrefabsSuper);
    v.value("spawnPrefabsLegendary", spawnPrefabsLegendary);
    v.value("Nodes", Nodes);
    v.value("children", children);
    v.value("GameManager", GameManager);
    v.value("SpecialUnit", SpecialUnit);
    v.value("specialUnitIndex", specialUnitIndex);
    v.value("commonProbabililty", commonProbabililty);
    v.value("rareProbabililty", rareProbabililty);
    v.value("superProbability", superProbability);
    v.value("audioManager", audioManager);
}

void BuildManager::onCreate() {
    // The first manager keeps the post: while `instance` is set, a later one leaves it alone.
    if (instance) {
        return;
    }
    instance = this;
}

void BuildManager::onFirstFrame() {
    // Rebuilt from the scene. The order found here is the order nodeIndex() counts in and the
    // order in which a merge looks for its partner.
    children.clear();
    if (Nodes) {
        for (Node* node : Nodes->getComponentsInChildren<Node>()) {
            children.emplace_back(node);
        }
    }
    audioManager = AudioManager::instance;
    nodeUI->disablePlaceButton();
    showNodePanel(false);
}

// The panel stands over the lower board, where the path ends: only a selection brings it.
void BuildManager::showNodePanel(bool shown) {
    if (nodeUI) {
        nodeUI->object().setActive(shown);
    }
}

bool BuildManager::HasMoney() const {
    // A summon is paid in diamonds; the gold in PlayerStats::Money plays no part.
    return PlayerStats::Diamond > 0;
}

Node* BuildManager::selectedNodeComponent() const {
    return selectedNode ? selectedNode->getComponent<Node>() : nullptr;
}

int BuildManager::nodeIndex(const engine::Object* node) const {
    if (node == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] && &children[i]->object() == node) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BuildManager::tint(engine::Object& node, engine::Color color) {
    // An object without a mesh renderer simply stays untinted.
    if (auto* renderer = node.getComponent<engine::MeshRenderer>()) {
        renderer->material()->setColor(color);
    }
}

void BuildManager::SelectNode(engine::Object& node) {
    // A running summon places its hero on the tile selected when its wait ends, so a change of
    // selection now would move the hero to another tile.
    if (slotMachineOpen) {
        return;
    }
    // Touching the selected tile again works as a toggle and closes the panel.
    if (selectedNode.get() == &node) {
        DeselectNode();
        return;
    }
    // Taken before selectedNode is overwritten: the panel has to be opened only when nothing was
    // selected, while a move from tile to tile has an old tint to undo.
    const bool noSelection = !selectedNode;
    playSound("ButtonClick", audioManager);
    if (noSelection) {
        // The selection is still empty here, so this switches the panel on but leaves both buttons
        // inactive; checkUnit() below sets them for the new tile.
        nodeUI->enablePlaceButton();
        showNodePanel(true);
    } else if (Node* previous = selectedNodeComponent()) {
        tint(*selectedNode, previous->defaultColor);
    }
    selectedNode = node;
    tint(node, touchColor);
    // Must follow the assignment of selectedNode, which it reads to find the tile.
    checkUnit();
}

void BuildManager::DeselectNode() {
    // Without a selection there is no tint to restore and no sound, but the panel is still closed
    // below.
    if (selectedNode) {
        if (Node* previous = selectedNodeComponent()) {
            tint(*selectedNode, previous->defaultColor);
        }
        playSound("ButtonClickLow", audioManager);
    }
    selectedNode.reset();
    nodeUI->disablePlaceButton();
    showNodePanel(false);
}

void BuildManager::checkUnit() {
    Node* node = selectedNodeComponent();
    if (node == nullptr) {
        return;
    }
    // 0 gives the label for retiring the hero on the tile, 1 the one for hiring onto an empty
    // tile.
    nodeUI->alterText(node->unit ? 0 : 1);
    nodeUI->showWhatActs(node);
}

const std::vector<engine::Ref<engine::Object>>& BuildManager::templates(HeroTier tier) const {
    switch (tier) {
        case HeroTier::Common:
            return spawnPrefabsCommon;
        case HeroTier::Rare:
            return spawnPrefabsRare;
        case HeroTier::Super:
            return spawnPrefabsSuper;
        case HeroTier::Legendary:
            // Legendary leaves the switch for the return below it, so the function returns a list
            // on every path.
            break;
    }
    return spawnPrefabsLegendary;
}

// The common list sets the length because a summon draws its index from that list's size whatever
// the tier. With 8 common and 7 rare templates, index 7 could be drawn for a rare hero, so this
// throws and names rare template 7. An empty reference counts as lacking. Longer lists pass: a
// summon's draw doesn't reach their extra entries, though a merge can.
void BuildManager::requireTemplates() const {
    const size_t needed = spawnPrefabsCommon.size();
    if (needed == 0) {
        throw std::runtime_error("BuildManager: spawnPrefabsCommon holds no hero templates");
    }
    for (HeroTier tier : {HeroTier::Common, HeroTier::Rare, HeroTier::Super, HeroTier::Legendary}) {
        const auto& list = templates(tier);
        for (size_t i = 0; i < needed; ++i) {
            if (i >= list.size() || !list[i]) {
                throw std::runtime_error(std::string("BuildManager: the ") +
                                         tierInfo(tier).slotWord + " hero list lacks template " +
                                         std::to_string(i) + " (the common list has " +
                                         std::to_string(needed) + ")");
            }
        }
    }
}

// Overwrites the tile's `unit` without removing a hero already there, so the tile must be empty
// beforehand. Throws when no node is selected.
engine::Object& BuildManager::placeHero(const engine::Object& original, const std::string& name) {
    Node* node = selectedNodeComponent();
    if (node == nullptr) {
        throw std::runtime_error("BuildManager: a hero can only be placed on the selected node");
    }
    const engine::Vec3 position =
        selectedNode->position() + engine::Vec3(0.0f, Node::kHeroHeight, 0.0f);
    engine::Object& hero = scene().instantiate(original, position, engine::identityRotation());
    // The name is the hero's identity: a merge pairs heroes by equal names and reads the tier from
    // the last letter.
    hero.setName(name);
    node->unit = hero;
    return hero;
}

void BuildManager::alert(const std::string& message) const {
    // Does nothing when this object carries no AlertText.
    if (auto* banner = object().getComponent<AlertText>()) {
        banner->DisplayAlert(message);
    }
}

}  // namespace game
