/*
 * Turns the plain tiles and windows made earlier into a working board. Each tile gets a node and a
 * collider, the windows get their panel and slot machine components, and the BuildManager receives
 * references to all of these along with the summon settings and hero templates. The buttons are
 * bound last, because their actions need a node to call. The tiles and windows must therefore
 * exist before buildBoard() runs, and it should run once per scene, since each call adds the
 * components again.
 */
#include "game/scenes/BoardScene.h"

#include "engine/physics/BoxCollider.h"
#include "game/board/BoardLayout.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/board/NodeUI.h"
#include "game/board/SlotMachine.h"
#include "game/board/SummonSettings.h"
#include "game/board/TouchManager.h"

namespace game {

namespace {

// Tall enough for every difficulty's tile mesh.
constexpr float kColliderHeight = 0.3f;

// Replaces whatever the button did before, including the empty placeholder action it was built
// with, so that one click runs one operation. A null button is skipped.
void bind(engine::Button* button, const char* operation, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    button->onClick().clear();
    button->onClick().add(operation, std::move(action));
}

}  // namespace

BuildManager& buildBoard(const BoardParts& parts) {
    const float tileSize = BoardLayout::standard().nodeSize;
    engine::Ref<Node> firstNode;
    for (engine::Object* tile : parts.nodeTiles.children()) {
        Node& node = tile->addComponent<Node>();
        engine::BoxCollider& collider = tile->addComponent<engine::BoxCollider>();
        collider.size = {tileSize, kColliderHeight, tileSize};
        tile->setLayer(Node::kLayer);
        // Remembers the first tile's node for the buttons. With no tiles it stays empty, and the
        // four buttons keep their placeholder actions.
        if (!firstNode) {
            firstNode = node;
        }
    }

    const BoardWindows& windows = parts.windows;
    NodeUI& panel = windows.nodePanel->addComponent<NodeUI>();
    panel.placeButton = windows.placeButton;
    panel.upgradeButton = windows.upgradeButton;
    SlotMachine& slot = windows.slotMachineWindow->addComponent<SlotMachine>();
    slot.txt = windows.slotWord;
    // The frames are added top to bottom, the order in which the window built them, so a reel
    // index means the same row in both places.
    for (engine::Image* frame : windows.reel) {
        slot.reel.emplace_back(frame);
    }
    slot.glow = windows.slotGlow->object();
    slot.upperY = windows.slotUpperY;
    slot.lowerY = windows.slotLowerY;
    slot.height = windows.slotHeight;

    const SummonSettings& settings = SummonSettings::standard();
    BuildManager& manager = parts.buildManagerObject.addComponent<BuildManager>();
    manager.touchColor = settings.touchColor;
    manager.commonProbabililty = settings.shares.common;
    manager.rareProbabililty = settings.shares.rare;
    manager.superProbability = settings.shares.super;
    manager.ReallySellUnitWindow = windows.sellWindow;
    manager.nodeUI = panel;
    manager.SlotMachine = windows.slotMachineWindow;
    // The manager gets the tiles' parent object, not a list of nodes.
    manager.Nodes = parts.nodeTiles;
    manager.GameManager = parts.gameManagerObject;
    manager.spawnPrefabsCommon = parts.heroes.common;
    manager.spawnPrefabsRare = parts.heroes.rare;
    manager.spawnPrefabsSuper = parts.heroes.super;
    manager.spawnPrefabsLegendary = parts.heroes.legendary;
    parts.buildManagerObject.addComponent<TouchManager>();

    // The buttons call the first node; every node operation acts on the selected node anyway.
    if (firstNode) {
        // The handle is captured by value because the click comes long after this function has
        // returned.
        bind(windows.placeButton, "Node.BuildUnit", [firstNode] { firstNode->BuildUnit(); });
        bind(windows.upgradeButton, "Node.Upgrade", [firstNode] { firstNode->Upgrade(); });
        bind(windows.sellYesButton, "Node.SellUnit", [firstNode] { firstNode->SellUnit(); });
        bind(windows.sellNoButton, "Node.CancelSell", [firstNode] { firstNode->CancelSell(); });
    }
    return manager;
}

}  // namespace game
