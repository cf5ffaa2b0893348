// Playing the battle board through the driver: taps select nodes, the place button summons
// through the slot machine, heroes merge and sell, and the dump shows the board.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/board/SummonDraw.h"
#include "game/state/PlayerStats.h"

namespace battle_test {
namespace {

class BoardPlay : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        frames(150);  // the black screen over everything lifts after 2.1 s
        run("call CameraControl.SettingsCameraButton");  // every node in view
        giveHeroTemplates();
        dump();
    }

    game::BuildManager& board() { return *game::BuildManager::instance; }

    // Stand-in heroes while the battle scene brings none of its own.
    void giveHeroTemplates() {
        game::BuildManager& manager = board();
        auto fill = [this](std::vector<engine::Ref<engine::Object>>& list, const char* tier) {
            if (!list.empty()) {
                return;
            }
            for (int i = 0; i < 6; ++i) {
                list.emplace_back(scene().createTemplate(std::string(tier) + std::to_string(i)));
            }
        };
        fill(manager.spawnPrefabsCommon, "Common");
        fill(manager.spawnPrefabsRare, "Rare");
        fill(manager.spawnPrefabsSuper, "Super");
        fill(manager.spawnPrefabsLegendary, "Legendary");
    }

    // The hero a summon draws with the clock at `millisecond` under the shares in play.
    std::string drawnHero(int millisecond, game::HeroTier* tier = nullptr) {
        engine::Random random;
        random.setSeed(millisecond);
        const game::HeroTier drawn = game::chooseTier(random.range(1, 1001), board().shares());
        if (tier != nullptr) {
            *tier = drawn;
        }
        return game::heroName(random.range(0, 6), drawn);
    }

    static std::string text(const char* key) { return game::Localization::Translation(key); }
};

TEST_F(BoardPlay, TapsSelectAndDeselectNodes) {
    for (int node : {0, 2, 3, 5, 7}) {
        SCOPED_TRACE(node);
        run("tap " + std::to_string(node));
        json state = dump();
        EXPECT_EQ(state["BuildManager"]["selectedNode"], node);
        EXPECT_EQ(state["texts"]["NodeUI.label"], text("hireHero"));
        EXPECT_EQ(soundCount(state, "Play", "ButtonClick"), 1);
        run("tap " + std::to_string(node));
        state = dump();
        EXPECT_EQ(state["BuildManager"]["selectedNode"], nullptr);
        EXPECT_EQ(state["texts"]["NodeUI.label"], text("hero"));
        EXPECT_EQ(soundCount(state, "Play", "ButtonClickLow"), 1);
    }
}

TEST_F(BoardPlay, DumpListsEveryNodeInBoardOrder) {
    const json state = dump();
    ASSERT_EQ(state["nodes"].size(), 20u);
    for (const json& node : state["nodes"]) {
        EXPECT_EQ(node, json({{"unit", nullptr}}));
    }
    EXPECT_EQ(state["BuildManager"]["selectedNode"], nullptr);
    EXPECT_EQ(state["BuildManager"]["slotMachineOpen"], false);
    EXPECT_EQ(state["BuildManager"]["SpecialUnit"], nullptr);
    EXPECT_EQ(state["BuildManager"]["commonProbabililty"], 950);
    EXPECT_EQ(state["BuildManager"]["rareProbabililty"], 40);
    EXPECT_EQ(state["BuildManager"]["superProbability"], 8);
}

TEST_F(BoardPlay, OnlyTheBoardTilesLieOnTheNodeLayer) {
    int onLayer = 0;
    for (const auto& object : scene().objects()) {
        if (object->layer() == game::Node::kLayer) {
            ++onLayer;
            EXPECT_NE(object->getComponent<game::Node>(), nullptr) << object->name();
        }
    }
    EXPECT_EQ(onLayer, 20);
}

TEST_F(BoardPlay, DeselectingRestoresTheDifficultysTileColour) {
    game::GameManager& manager = component<game::GameManager>();
    for (int node : {0, 1}) {
        auto* renderer = board()
                             .children[static_cast<size_t>(node)]
                             ->object()
                             .getComponent<engine::MeshRenderer>();
        const engine::Color dressed =
            (node == 0 ? manager.easy.brightNode : manager.easy.darkNode)->color();
        run("tap " + std::to_string(node));
        EXPECT_EQ(renderer->sharedMaterial()->color(), board().touchColor);
        run("tap " + std::to_string(node));
        EXPECT_EQ(renderer->sharedMaterial()->color(), dressed);
    }
    EXPECT_NE(manager.easy.brightNode->color(), board().touchColor)
        << "the shared tile material is never tinted";
}

TEST_F(BoardPlay, SummonPlacesTheDrawnHeroAfterItsSlotMachineAtEitherSpeed) {
    for (bool doubleSpeed : {false, true}) {
        SCOPED_TRACE(doubleSpeed ? "double speed" : "normal speed");
        const int node = doubleSpeed ? 3 : 2;
        const int millisecond = doubleSpeed ? 611 : 250;
        if (doubleSpeed) {
            run("call GameManager.Speed2");
        }
        run("clock " + std::to_string(millisecond));
        run("tap " + std::to_string(node));
        game::HeroTier tier{};
        const std::string hero = drawnHero(millisecond, &tier);
        const int wait =
            static_cast<int>(game::tierInfo(tier).placementDelay * 60.0f) / (doubleSpeed ? 2 : 1);
        dump();

        run("call Node.BuildUnit");
        json state = dump();
        EXPECT_EQ(state["BuildManager"]["slotMachineOpen"], true);
        EXPECT_EQ(state["active"]["BuildManager.SlotMachine"], true);
        EXPECT_EQ(state["texts"]["NodeUI.label"], text("retireHero"));
        frames(wait - 1);
        EXPECT_EQ(dump()["nodes"][node]["unit"], nullptr);
        frames(1);
        state = dump();
        EXPECT_EQ(state["nodes"][node]["unit"], hero);
        EXPECT_EQ(soundCount(state, "Play", "SpawnSound"), 1);
        EXPECT_EQ(state["active"]["BuildManager.SlotMachine"], false);
        EXPECT_EQ(state["BuildManager"]["slotMachineOpen"], true);
        frames(6 / (doubleSpeed ? 2 : 1));
        EXPECT_EQ(dump()["BuildManager"]["slotMachineOpen"], false);
        run("tap " + std::to_string(node));
    }
}

// The summon's delayed placement reaches the build manager anew after each wait; if the manager
// went meanwhile, the placement is dropped and nothing freed is touched (the sanitizer build
// checks). The nodes stay, so their routines go on waiting.
TEST_F(BoardPlay, ASummonWaitingForItsSlotMachineOutlivesTheBuildManager) {
    for (const int waitFrames :
         {1, 200}) {  // in the slot machine; after placing, before the buttons
        SCOPED_TRACE(waitFrames);
        startBattle("Easy");
        frames(150);
        giveHeroTemplates();
        run("clock 250");
        run("tap 2");
        run("call Node.BuildUnit");
        frames(waitFrames);
        scene().remove(board().object());
        frames(300);
        EXPECT_FALSE(game::BuildManager::instance);
        EXPECT_FALSE(scene().findComponents<game::Node>(true).empty()) << "the nodes stay";
    }
}

TEST_F(BoardPlay, ThePlaceButtonSummonsAndSkipModePlacesAtOnce) {
    run("call GameManager.skipSlot");
    run("clock 77");
    run("tap 1");
    const int diamonds = game::PlayerStats::Diamond;
    // The place button of the node panel, pressed like a finger would.
    const engine::Vec2 button = engine::canvasToPixel({160.0f, -420.0f});
    run("touch down " + std::to_string(button.x) + " " + std::to_string(button.y));
    run("touch up " + std::to_string(button.x) + " " + std::to_string(button.y));
    const json state = dump();
    EXPECT_EQ(state["nodes"][1]["unit"], drawnHero(77));
    EXPECT_EQ(state["PlayerStats"]["Diamond"], diamonds - 1);
    EXPECT_EQ(state["BuildManager"]["selectedNode"], 1) << "the button press is no board touch";
}

// Every summon reseeds from the clock before it draws its tier and then its hero, so nothing the
// summon sets going in between (the slot machine's spin and sounds, heroes fighting on the board)
// may change which hero comes. One clock, three summons, with the show on and off.
TEST_F(BoardPlay, OneClockMillisecondDrawsOneHeroWithTheSlotMachineShownOrSkipped) {
    const int milliseconds[] = {250, 700, 22, 114};  // common, rare, super and legendary draws
    for (const int millisecond : milliseconds) {
        SCOPED_TRACE(millisecond);
        startBattle("Easy");
        frames(150);
        run("call CameraControl.SettingsCameraButton");
        giveHeroTemplates();
        if (dump()["GameManager"]["skipSlotMachine"] == true) {
            run("call GameManager.skipSlot");  // the switch is stored, so it outlives the battle
        }
        run("clock " + std::to_string(millisecond));
        const std::string hero = drawnHero(millisecond);
        struct Summon {
            int node;
            bool shown;
        };
        for (const Summon summon : {Summon{2, true}, Summon{9, true}, Summon{14, false}}) {
            SCOPED_TRACE(summon.node);
            if (!summon.shown) {
                run("call GameManager.skipSlot");
            }
            run("tap " + std::to_string(summon.node));
            run("call Node.BuildUnit");
            EXPECT_EQ(dump()["active"]["BuildManager.SlotMachine"], summon.shown);
            frames(summon.shown ? 4 * 60 + 6 : 6);
            EXPECT_EQ(dump()["nodes"][summon.node]["unit"], hero);
            run("tap " + std::to_string(summon.node));
        }
        EXPECT_EQ(game::PlayerStats::Diamond, 0);
    }
}

TEST_F(BoardPlay, SellAndMergeThroughTheirButtons) {
    run("call GameManager.skipSlot");
    run("clock 5");
    const std::string hero = drawnHero(5);
    for (int node : {2, 6}) {
        run("tap " + std::to_string(node));
        run("call Node.BuildUnit");
        frames(6);
        run("tap " + std::to_string(node));
    }
    const json placed = dump();
    ASSERT_EQ(placed["nodes"][2]["unit"], hero);
    ASSERT_EQ(placed["nodes"][6]["unit"], hero);

    run("tap 6");
    run("call Node.Upgrade");
    frames(1);
    json state = dump();
    EXPECT_EQ(state["nodes"][2]["unit"], nullptr);
    EXPECT_NE(state["nodes"][6]["unit"], nullptr);
    EXPECT_EQ(state["alerts"], json::array({text("heroUpgradeComplete")}));
    EXPECT_EQ(soundCount(state, "Play", "UpgradeClass"), 1);

    const int money = game::PlayerStats::Money;
    run("call Node.BuildUnit");
    EXPECT_EQ(dump()["active"]["BuildManager.ReallySellUnitWindow"], true);
    run("call Node.CancelSell");
    EXPECT_EQ(dump()["active"]["BuildManager.ReallySellUnitWindow"], false);
    run("call Node.BuildUnit");
    run("call Node.SellUnit");
    state = dump();
    EXPECT_EQ(state["nodes"][6]["unit"], nullptr);
    EXPECT_EQ(state["PlayerStats"]["Money"], money + 100);
    EXPECT_EQ(state["active"]["BuildManager.ReallySellUnitWindow"], false);
    EXPECT_EQ(state["texts"]["NodeUI.label"], text("hireHero"));
}

}  // namespace
}  // namespace battle_test
