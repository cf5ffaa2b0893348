#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace game {

class BuildManager;

/// A board tile: the hero standing on it and the board operations. The panel buttons call the
/// operations on one node, but they always act on the build manager's selected node.
class Node final : public engine::ComponentOf<Node> {
public:
    static constexpr const char* kClassName = "Node";
    /// The layer of board tiles; touches treat everything hit on it as a node.
    static constexpr int kLayer = 9;
    /// How far above its node a hero stands.
    static constexpr float kHeroHeight = 0.45f;

    engine::Ref<engine::Object> unit;  // the hero on this node, at most one
    std::string classText;             // tier text of the last summon started here
    engine::Color defaultColor;        // resting colour, from the renderer's shared material
    engine::Ref<BuildManager> buildManager;

    /// The place button: summons on the selected node for one diamond, or opens the sell
    /// confirmation when the node is occupied.
    void BuildUnit();
    /// Places the drawn hero `temp` of the tier in `classText` once the slot machine is done.
    engine::Routine delayedBuildUnit(int temp);

    /// The upgrade button: merges the selected node's hero with an equal one.
    void Upgrade();
    /// Merges the hero on `node` with the first equal hero in board order into a random hero of
    /// the next tier on the selected node. False when there is no partner or the pair is
    /// legendary.
    bool CheckSameUnit(engine::Object& node);
    /// The sell confirmation's yes: 100 gold for the selected node's hero, whatever its tier.
    void SellUnit();
    /// The sell confirmation's no.
    void CancelSell();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

private:
    BuildManager& manager() const;
};

}  // namespace game
