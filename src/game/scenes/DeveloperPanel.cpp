/*
 * Builds the panel once under the existing HudCanvas object and wires its buttons to two
 * components that are added to the panel itself. The board's tiles are looked up during the build
 * and copied into the first component's slots, so the board has to exist before this runs. From
 * then on each press goes straight from a button's callback to one of the components.
 */
#include "game/scenes/DeveloperPanel.h"

#include <stdexcept>
#include <string>

#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/progression/tempScriptCanErase.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

namespace pal = palette;

}  // namespace

void buildDeveloperPanel(engine::Scene& scene) {
    UiKit kit(scene);
    engine::Object& hud = requireObject(scene, "HudCanvas");
    engine::Object& panel =
        kit.panel("DeveloperPanel", hud, {0, 250}, {700, 250}, pal::kPanel, false);
    // The callbacks outlive this function, so they capture engine::Ref handles by value, not
    // references to its locals.
    const engine::Ref<engine::Object> shown = panel;
    kit.button(
        "DeveloperButton", hud, {310, 420}, {84, 56}, "DEV", "DeveloperPanel.toggle",
        [shown] { shown->setActive(!shown->activeSelf()); }, pal::kPanelLight);

    tempScriptCanErase& nodes = panel.addComponent<tempScriptCanErase>();
    const BuildManager* board = scene.findComponent<BuildManager>();
    if (board != nullptr && board->Nodes) {
        const std::vector<Node*> tiles = board->Nodes->getComponentsInChildren<Node>();
        // Stops at the shorter of the two lists. With no board found, the loop is skipped and the
        // slots keep their initial values.
        for (size_t i = 0; i < nodes.nodes.size() && i < tiles.size(); ++i) {
            nodes.nodes[i] = tiles[i]->object();
        }
    }
    const engine::Ref<tempScriptCanErase> select = nodes;
    // Numbers start at 1 and fill two rows of eight: button 10 falls in column 1, row 1, at x =
    // -212 and y = 10.
    for (int number = 1; number <= 16; ++number) {
        const int column = (number - 1) % 8;
        const int row = (number - 1) / 8;
        const std::string n = std::to_string(number);
        kit.button(
            "DeveloperNode" + n, panel,
            {-297.0f + 85.0f * static_cast<float>(column), 80.0f - 70.0f * static_cast<float>(row)},
            {76, 60}, n, "tempScriptCanErase.node" + n, [select, number] { select->node(number); },
            pal::kButton);
    }

    tempScriptCanErase2& tools = panel.addComponent<tempScriptCanErase2>();
    const engine::Ref<tempScriptCanErase2> tool = tools;
    for (int number = 1; number <= 4; ++number) {
        const std::string n = std::to_string(number);
        engine::Button& button = kit.button(
            "DeveloperHero" + n, panel, {-280.0f + 120.0f * static_cast<float>(number - 1), -80},
            {110, 64}, "L" + n, "tempScriptCanErase2.node" + n,
            [tool, number] { tool->node(number); }, pal::kButtonWarm);
        // Slots 0 to 3 hold the hero buttons in order, and slot 4 below holds the speed button.
        tools.buttons[static_cast<size_t>(number - 1)] = button;
    }
    tools.buttons[4] = kit.button(
        "DeveloperFast", panel, {240, -80}, {160, 64}, "5.0X", "tempScriptCanErase2.timeFast",
        [tool] { tool->timeFast(); }, pal::kButtonDanger);
}

}  // namespace game
