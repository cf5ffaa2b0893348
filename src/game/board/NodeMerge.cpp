// The node operations that consume heroes: merging two equal heroes and selling one.
#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/board/NodeUI.h"
#include "game/board/SummonDraw.h"
#include "game/effects/Celebrations.h"
#include "game/effects/FloatingSigns.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"

namespace game {

namespace {

// kRetiredMessage spells out the same amount, so the two must change together.
constexpr int kSellPrice = 100;
// Not looked up: the same in both languages.
constexpr const char* kRetiredMessage = "HERO RETIRED +100G ";

// Takes the last letter of a hero's name: 'c' leads to Rare, 'r' to Super, 's' to Legendary.
// Anything else has no next tier and gives nullptr.
const TierInfo* nextTier(char letter) {
    switch (letter) {
        case 'c':
            return &tierInfo(HeroTier::Rare);
        case 'r':
            return &tierInfo(HeroTier::Super);
        case 's':
            return &tierInfo(HeroTier::Legendary);
        default:
            return nullptr;
    }
}

}  // namespace

// Passes the selected tile itself to CheckSameUnit, so the tile that gives up its hero is the one
// placeHero fills again.
void Node::Upgrade() {
    BuildManager& board = manager();
    Node* selected = board.selectedNodeComponent();
    if (selected == nullptr || !selected->unit) {
        return;
    }
    const bool merged = CheckSameUnit(selected->object());
    board.alert(Localization::Translation(merged ? "heroUpgradeComplete" : "atLeastTwoHeroes"));
}

// Two heroes are equal when their names are. The first other tile in board order with the same
// name gives the partner, and the new hero is drawn at random from the next tier. `node` should be
// the selected tile, since the result is placed on the selection.
bool Node::CheckSameUnit(engine::Object& node) {
    BuildManager& board = manager();
    Node* own = node.getComponent<Node>();
    if (own == nullptr || !own->unit) {
        return false;
    }
    const std::string name = own->unit->name();
    Node* partner = nullptr;
    for (const engine::Ref<Node>& candidate : board.children) {
        if (!candidate || candidate.get() == own || !candidate->unit ||
            candidate->unit->name() != name) {
            continue;
        }
        partner = candidate.get();
        break;
    }
    if (partner == nullptr) {
        return false;
    }
    // An empty name yields a zero character, which has no next tier, so the merge is refused
    // below.
    const char letter = name.empty() ? '\0' : name.back();
    if (letter == tierInfo(HeroTier::Legendary).letter) {
        board.alert(Localization::Translation("upgradeError"));
        return false;
    }
    const TierInfo* next = nextTier(letter);
    if (next == nullptr) {
        return false;
    }
    const auto& list = board.templates(next->tier);
    if (list.empty()) {
        throw std::runtime_error(std::string("BuildManager: the ") + next->slotWord +
                                 " hero list is empty");
    }
    // The refusals and the check for an empty list lie above, so in those cases both heroes stay
    // on the board. From here on both are used up, and the own tile is emptied before placeHero
    // writes the new hero into it.
    engine::Scene& scene = this->scene();
    scene.remove(*partner->unit);
    partner->unit.reset();
    scene.remove(*own->unit);
    own->unit.reset();

    reseedFromClock();
    // Drawn from the next tier's own list, not from the old heroes' index: two equal common heroes
    // can become any rare one. The same k goes into the name, so the result can be paired again
    // later.
    const int k = engine::Engine::current().random().range(0, static_cast<int>(list.size()));
    const engine::Object& merged =
        board.placeHero(*list.at(static_cast<size_t>(k)), heroName(k, next->tier));
    playSound("UpgradeClass", board.audioManager);
    celebrateMerge(merged, next->tier, Localization::Translation("heroUpgradeComplete"));
    return true;
}

void Node::SellUnit() {
    BuildManager& board = manager();
    Node* selected = board.selectedNodeComponent();
    if (selected == nullptr || !selected->unit) {
        return;
    }
    playSound("DiamondToGold", board.audioManager);
    board.alert(kRetiredMessage);
    // Removed from the scene while `unit` still refers to it; the reset then marks the tile as
    // empty.
    scene().remove(*selected->unit);
    selected->unit.reset();
    PlayerStats::Money += kSellPrice;
    // The tile is empty now, so the label offers hiring again. The buttons follow on the panel's
    // next frame, when NodeUI looks at the tile.
    board.nodeUI->alterText(1);
    board.ReallySellUnitWindow->setActive(false);
}

void Node::CancelSell() {
    manager().ReallySellUnitWindow->setActive(false);
}

}  // namespace game
