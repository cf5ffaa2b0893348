#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/board/SummonDraw.h"
#include "game/state/HeroTier.h"

namespace game {

class AudioManager;
class Node;
class NodeUI;

/// The battle board's one manager: the selected node, the hero templates of each tier, the tier
/// shares of the summon draw and the pending special hero. Every board operation acts on the
/// selected node; other parts of the battle reach the manager through `instance`.
class BuildManager final : public engine::ComponentOf<BuildManager> {
public:
    static constexpr const char* kClassName = "BuildManager";

    static inline engine::Ref<BuildManager> instance;

    engine::Color touchColor{1.0f, 0.86f, 0.35f, 1.0f};  // tint of the selected node
    engine::Ref<engine::Object> ReallySellUnitWindow;
    engine::Ref<engine::Object> selectedNode;
    engine::Ref<NodeUI> nodeUI;
    engine::Ref<engine::Object> SlotMachine;  // the window carrying the slot-machine animation
    /// From the start of a summon's slot machine until 0.1 s after its hero is placed; the
    /// selection is frozen meanwhile.
    bool slotMachineOpen = false;
    // Hero templates by tier; a template's place in its list is the hero index of its name.
    std::vector<engine::Ref<engine::Object>> spawnPrefabsCommon;
    std::vector<engine::Ref<engine::Object>> spawnPrefabsRare;
    std::vector<engine::Ref<engine::Object>> spawnPrefabsSuper;
    std::vector<engine::Ref<engine::Object>> spawnPrefabsLegendary;
    engine::Ref<engine::Object> Nodes;
    std::vector<engine::Ref<Node>> children;  // every active node under Nodes, in board order
    engine::Ref<engine::Object> GameManager;  // carries the battle controller and the quests
    engine::Ref<engine::Object>
        SpecialUnit;           // template placed by the next summon instead of a draw
    int specialUnitIndex = 0;  // its index in spawnPrefabsSuper
    int commonProbabililty = 75;
    int rareProbabililty = 20;
    int superProbability = 3;
    engine::Ref<AudioManager> audioManager;

    /// Selects `node` (a board tile), or deselects it when it is the selected one. Refused while
    /// the slot machine is open.
    void SelectNode(engine::Object& node);
    void DeselectNode();
    /// Sets the panel label from the selected node's occupancy.
    void checkUnit();
    /// True while there is at least one diamond to summon with.
    bool HasMoney() const;

    /// The Node of the selected board node, or nullptr when none is selected.
    Node* selectedNodeComponent() const;
    /// The place of `node` in `children`, or -1.
    int nodeIndex(const engine::Object* node) const;
    /// The template list of `tier`.
    const std::vector<engine::Ref<engine::Object>>& templates(HeroTier tier) const;
    /// Throws std::runtime_error when a tier list is shorter than the common list, or that one
    /// is empty, so that a summon never draws an index its tier lacks.
    void requireTemplates() const;
    /// Puts a copy of `original` named `name` on the selected node, 0.45 above it, unturned.
    engine::Object& placeHero(const engine::Object& original, const std::string& name);
    TierShares shares() const { return {commonProbabililty, rareProbabililty, superProbability}; }

    /// Shows an alert through the banner on this object.
    void alert(const std::string& message) const;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;

private:
    void tint(engine::Object& node, engine::Color color);
    void showNodePanel(bool shown);
};

}  // namespace game
