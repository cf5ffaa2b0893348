// A small battle board for the board tests: the real board tiles and camera, the node panel,
// sell and slot-machine windows, the alert banner, the battle texts and a silent sound catalogue,
// with placeholder hero templates (six per tier).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/board/BoardLayout.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/board/NodeUI.h"
#include "game/board/SlotMachine.h"
#include "game/board/TouchManager.h"
#include "game/dump/BoardProbe.h"
#include "game/effects/AlertText.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/UiKit.h"
#include "game/state/BattleFlags.h"
#include "game/state/EngineSetup.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"

namespace game::testing {

// Simulated seconds per frame. Tests advance the engine by this step, not by real time, so 60
// frames make one second.
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kBattleSceneIndex = 1;  // the battle texts load for this index
inline const engine::Color kTileColor{0.3f, 0.6f, 0.2f, 1.0f};

// Loads the board scene through a real engine for each test. The constructor sets the services and
// shared state, has build() fill the scene and runs one frame; a test then acts through tap() or
// putHero(), advances with runFrames(), and reads the result from the accessors or from the
// journal through played() and alerts().
class BoardTest : public ::testing::Test {
protected:
    BoardTest() {
        engine::Journal::clear();
        engine.setStore(store.get());
        engine.setInput(&input);
        engine.setClock(clock);
        // These are statics that outlive a test, so each one is put back to a known value, and
        // before the scene loads, so that build() and the first frame already see it.
        PlayerStats::Diamond = 10;
        PlayerStats::Money = 0;
        BattleFlags::skipSlotMachine = false;
        BattleFlags::boxIsOpen = false;
        AlertText::AlertTextBool = false;
        engine.registerScene(kBattleSceneIndex, "board",
                             [this](engine::Scene& scene) { build(scene); });
        engine.loadSceneNow(kBattleSceneIndex);
        // One frame runs before the test begins; the journal is then cleared so that sounds and
        // alerts from loading do not show up in the test's first played() or alerts().
        runFrames(1);
        engine::Journal::clear();
    }

    void build(engine::Scene& scene) {
        scene.createObject("Localization").addComponent<Localization>();
        scene.createObject("AudioManager").addComponent<AudioManager>();
        engine::Object& managerObject = scene.createObject("GameManager");

        engine::Object& rig = scene.createObject("CameraRig");
        // The rig carries the position and the camera, its child, only the rotation, so the camera
        // stands where the rig does.
        rig.setPosition({6.27f, 15.03f, 0.7f});
        engine::Object& cameraObject = scene.createObject("Main Camera", &rig);
        cameraObject.setTag("MainCamera");
        // Straight down, the board's length running up the screen.
        cameraObject.setLocalRotation(engine::fromEulerDegrees({90.0f, 90.0f, 0.0f}));
        cameraObject.addComponent<engine::Camera>();

        const BoardLayout& layout = BoardLayout::standard();
        engine::Object& tiles = scene.createObject("NodeTiles");
        // All tiles start with this one mesh and material. colorOf() reads whichever material a
        // tile's renderer holds at the time, so it follows a swap.
        tileMaterial = std::make_shared<engine::Material>("tile", kTileColor);
        auto mesh = engine::Mesh::box("tile", {layout.nodeSize, 0.22f, layout.nodeSize});
        for (size_t i = 0; i < layout.nodes.size(); ++i) {
            engine::Object& tile = scene.createObject("Node" + std::to_string(i), &tiles);
            tile.setLocalPosition(layout.nodes[i]);
            tile.addComponent<engine::MeshRenderer>(mesh, tileMaterial);
        }

        UiKit kit(scene);
        engine::Object& canvas = kit.canvas("WindowCanvas", 10);
        std::map<std::string, engine::Text*> labels;
        const BoardWindows windows = BoardWindows::build(kit, canvas, labels);
        sellWindow = windows.sellWindow;
        slotWindow = windows.slotMachineWindow;
        engine::Object& alertPanel =
            kit.panel("AlertPanel", canvas, {0, 330}, {660, 110}, palette::kPanel, false);
        // The panel stays active but starts out invisible.
        alertPanel.addComponent<engine::CanvasGroup>().setAlpha(0.0f);
        // An interface element over node 5, to show that touches on the interface are ignored.
        cover = &kit.panel("Cover", canvas, {0, 0}, {10, 10}, palette::kPanel, false);

        engine::Object& buildManagerObject = scene.createObject("BuildManager");
        AlertText& alert = buildManagerObject.addComponent<AlertText>();
        alert.panel = alertPanel;
        alert.textUI = kit.label("AlertText", alertPanel, {0, 0}, {600, 90}, "", 30);

        HeroTemplateLists heroes;
        // Adds six templates to a list, named by tier and number: "Common0" to "Common5" for the
        // first.
        auto fill = [&scene](std::vector<engine::Ref<engine::Object>>& list, const char* tier) {
            for (int i = 0; i < 6; ++i) {
                list.emplace_back(scene.createTemplate(std::string(tier) + std::to_string(i)));
            }
        };
        fill(heroes.common, "Common");
        fill(heroes.rare, "Rare");
        fill(heroes.super, "Super");
        fill(heroes.legendary, "Legendary");
        // Comes last because it is handed the manager objects, tiles, windows and hero templates
        // made above.
        buildBoard({buildManagerObject, tiles, managerObject, windows, heroes});
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Has to come before the engine's frame, so that a press or release made since the
            // last frame is taken up in this one.
            input.beginFrame();
            engine.runFrame(kFrame);
        }
    }
    // Rounds to the nearest frame, so 0.5 s is 30 frames even if the division lands just under 30;
    // less than half a frame, such as 0.005 s, runs none.
    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    BuildManager& board() const { return *BuildManager::instance; }
    // at() checks the range, and a negative index turns into a huge size_t, so it is refused as
    // well.
    Node& node(int index) const { return *board().children.at(static_cast<size_t>(index)); }
    engine::Object& tile(int index) const { return node(index).object(); }
    NodeUI& panel() const { return *board().nodeUI; }
    SlotMachine& slot() const { return *slotWindow->getComponent<SlotMachine>(); }
    engine::Scene& scene() const { return engine.scene(); }
    int selectedIndex() const { return board().nodeIndex(board().selectedNode.get()); }
    std::string label() const { return panel().label()->text(); }
    /// The summon / retire button responds.
    bool buttonsOn() const { return panel().placeButton->interactable(); }
    bool mergeOn() const { return panel().upgradeButton->interactable(); }
    engine::Color colorOf(int index) const {
        return tile(index).getComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    }
    std::string unitName(int index) const {
        // An empty node reads as "none", so tests can compare names without checking for a unit
        // first.
        return node(index).unit ? node(index).unit->name() : "none";
    }

    /// Puts a hero named `name` on node `index`, as an earlier summon would have.
    void putHero(int index, const std::string& name) {
        // The hero is a scene object of its own, not a child of the tile, so its position is
        // worked out from the tile's. Setting unit directly bypasses the summon button.
        engine::Object& hero = scene().createObject(name);
        hero.setPosition(tile(index).position() + engine::Vec3(0.0f, Node::kHeroHeight, 0.0f));
        node(index).unit = hero;
    }

    engine::Vec2 screenOf(int index) const { return *boardNodeScreenPosition(scene(), index); }
    /// A one-finger tap: down in one frame, up in the next.
    void tap(int index) { tapAt(screenOf(index), screenOf(index)); }
    // The two points may differ, so a test can press on one node and let go over another. The
    // frame between them lets the press be seen before the release.
    void tapAt(engine::Vec2 down, engine::Vec2 up) {
        input.pressFinger(0, down);
        runFrames(1);
        input.releaseFinger(0, up);
        runFrames(1);
    }

    /// Names played through the catalogue since the last call.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        // Draining empties the "sounds" channel, so entries that are skipped here, those not of
        // the form "Play" and a name, are gone too.
        for (const engine::Journal::Entry& entry : engine::Journal::drain("sounds")) {
            if (entry.size() == 2 && entry[0] == "Play") {
                names.push_back(entry[1]);
            }
        }
        return names;
    }
    static std::vector<std::string> alerts() {
        std::vector<std::string> shown;
        for (const engine::Journal::Entry& entry : engine::Journal::drain("alerts")) {
            // An entry without fields still adds an empty string, so the count matches the number
            // of entries.
            shown.push_back(entry.empty() ? std::string() : entry.front());
        }
        return shown;
    }
    static std::string text(const char* key) { return Localization::Translation(key); }

    // The engine is given plain pointers to store and input. Both are declared before it and are
    // therefore destroyed after it, so keep this order.
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    engine::Input input;
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(0);
    engine::Engine engine{game::engineDefinition()};
    std::shared_ptr<engine::Material> tileMaterial;
    // Set by build() while the constructor body runs, after these initial values. The objects
    // belong to the scene, not to the fixture.
    engine::Object* sellWindow = nullptr;
    engine::Object* slotWindow = nullptr;
    engine::Object* cover = nullptr;
};

}  // namespace game::testing
