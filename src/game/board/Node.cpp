/*
 * Carries a summon from the button press to the hero on its tile. BuildUnit checks the tile and
 * the purse, draws tier and hero index and takes the diamond. It then places a pending special
 * hero at once, or starts delayedBuildUnit, which waits for the slot machine first. The tier
 * passes between the two through classText, the index as the argument. Both work on the build
 * manager's selected node, which need not be this one.
 */
#include "game/board/Node.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/board/BuildManager.h"
#include "game/board/NodeUI.h"
#include "game/board/SlotMachine.h"
#include "game/board/SummonDraw.h"
#include "game/effects/Celebrations.h"
#include "game/effects/FloatingSigns.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"

namespace game {

namespace {
// Seconds between the placing of the hero and the return of the buttons and the selection.
constexpr float kButtonsBackDelay = 0.1f;
}  // namespace

void Node::describe(engine::FieldVisitor& v) {
    v.value("unit", unit);
    v.value("classText", classText);
    v.value("defaultColor.r", defaultColor.r);
    v.value("defaultColor.g", defaultColor.g);
    v.value("defaultColor.b", defaultColor.b);
    v.value("defaultColor.a", defaultColor.a);
    v.value("buildManager", buildManager);
    v.action("BuildUnit", [this] { BuildUnit(); });
    v.action("Upgrade", [this] { Upgrade(); });
    v.action("SellUnit", [this] { SellUnit(); });
    v.action("CancelSell", [this] { CancelSell(); });
}

void Node::onFirstFrame() {
    buildManager = BuildManager::instance;
    const auto* renderer = object().getComponent<engine::MeshRenderer>();
    // Without a renderer or a shared material, defaultColor keeps the value it had.
    if (renderer != nullptr && renderer->sharedMaterial()) {
        defaultColor = renderer->sharedMaterial()->color();
    }
}

BuildManager& Node::manager() const {
    // buildManager is filled in on the first frame; until then the global instance serves.
    return buildManager ? *buildManager : *BuildManager::instance;
}

void Node::BuildUnit() {
    BuildManager& board = manager();
    Node* selected = board.selectedNodeComponent();
    if (selected == nullptr) {
        return;
    }
    // An occupied tile costs nothing here: this opens the confirmation, and SellUnit does the
    // selling.
    if (selected->unit) {
        board.ReallySellUnitWindow->setActive(true);
        return;
    }
    if (PlayerStats::Diamond < 1) {
        return;
    }
    // Comes before the diamond is taken and the buttons go off, so a throw for a missing template
    // leaves both as they were.
    board.requireTemplates();
    // Keeps a second press from starting another summon before this one has placed its hero.
    board.nodeUI->disablePlaceButton();

    engine::Random& random = engine::Engine::current().random();
    reseedFromClock();
    const TierInfo& tier = tierInfo(chooseTier(random.range(1, 1001), board.shares()));
    classText = tier.classText;
    if (auto* slot = board.SlotMachine ? board.SlotMachine->getComponent<SlotMachine>() : nullptr) {
        // Handed over before the window is switched on, so the word is already there when it
        // appears.
        slot->input = tier.slotWord;
    }
    const bool showSlotMachine = !board.SpecialUnit && !BattleFlags::skipSlotMachine;
    if (showSlotMachine && board.SlotMachine) {
        board.SlotMachine->setActive(true);
    }
    // Drawn from the common list's size for every tier: with 8 common heroes the index runs from 0
    // to 7, and requireTemplates() has made sure each tier has those entries. A special hero
    // ignores it.
    const int index = random.range(0, static_cast<int>(board.spawnPrefabsCommon.size()));
    PlayerStats::Diamond -= 1;

    if (board.SpecialUnit) {
        // The hero chosen through the quest takes the place of the draw, without the slot machine.
        const engine::Ref<engine::Object> special = board.SpecialUnit;
        // Cleared so that the next summon draws again; the local reference still holds the
        // template for placeHero.
        board.SpecialUnit.reset();
        board.placeHero(*special, heroName(board.specialUnitIndex, HeroTier::Super));
        board.nodeUI->enablePlaceButton();
    } else {
        if (!BattleFlags::skipSlotMachine) {
            // Freezes the selection until delayedBuildUnit clears the flag at its end.
            board.slotMachineOpen = true;
        }
        startRoutine(delayedBuildUnit(index));
    }
    // disablePlaceButton() put the neutral text on the label; the tile now has a hero, or soon
    // will, so it offers retiring.
    board.nodeUI->alterText(0);
}

engine::Routine Node::delayedBuildUnit(int temp) {
    // The manager is reached anew after every wait: the battle may have been left meanwhile.
    const engine::Ref<BuildManager> board = &manager();
    // Read before the wait, so a later change of classText can't alter this summon. An unknown
    // text gives nullptr: no hero is placed, but the buttons still come back.
    const TierInfo* tier = tierByClassText(classText);
    // Kept for the whole routine, so that switching the flag during the wait doesn't change
    // whether this summon is celebrated.
    const bool shown = !BattleFlags::skipSlotMachine;
    if (tier != nullptr && shown) {
        co_await engine::WaitSeconds(tier->placementDelay);
    }
    if (!board) {
        co_return;
    }
    // The tile is looked up only now, after the wait, and placeHero would throw without a
    // selection.
    if (tier != nullptr && board->selectedNodeComponent() != nullptr) {
        const engine::Object& hero =
            board->placeHero(*board->templates(tier->tier).at(static_cast<size_t>(temp)),
                             heroName(temp, tier->tier));
        if (shown) {
            celebrateSummon(hero, tier->tier, Localization::Translation(tier->slotWord));
            if (FloatingSigns::shown &&
                (tier->tier == HeroTier::Super || tier->tier == HeroTier::Legendary)) {
                playSound("SummonBurst", board->audioManager);
            }
        }
    }
    playSound("SpawnSound", board->audioManager);
    co_await engine::WaitSeconds(kButtonsBackDelay);
    if (!board) {
        co_return;
    }
    board->nodeUI->enablePlaceButton();
    board->slotMachineOpen = false;
}

}  // namespace game
