// What the player sees of the board: the fitted view shows every node and the whole path clear of
// the interface, and every node takes a tap there; in the zoomed-in view a node that lies under
// the interface or off the screen cannot be tapped, and the driver's tap says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiHitTest.h"
#include "game/board/BoardLayout.h"
#include "game/effects/CameraControl.h"

namespace battle_test {
namespace {

class BoardView : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        run("seconds 2.5");  // past the black cover
    }
    engine::Vec2 onScreen(engine::Vec3 world) {
        const engine::Vec3 at = engine::Camera::main(scene())->worldToScreenPoint(world);
        return {at.x, at.y};
    }
    bool onScreenClear(engine::Vec2 pixel) {
        return pixel.x >= 0.0f && pixel.x < 720.0f && pixel.y >= 0.0f && pixel.y < 1280.0f &&
               !engine::isPointerOverInterface(scene(), pixel);
    }
};

TEST_F(BoardView, TheFittedViewShowsEveryNodeAndThePathClearOfTheInterface) {
    run("call CameraControl.SettingsCameraButton");
    frames(1);
    const game::BoardLayout& board = game::BoardLayout::standard();
    for (size_t i = 0; i < board.nodes.size(); ++i) {
        const engine::Vec3 node = board.nodes[i];
        const float half = board.nodeSize * 0.5f;
        for (const engine::Vec3 corner :
             {node + engine::Vec3(half, 0, half), node + engine::Vec3(-half, 0, -half)}) {
            EXPECT_TRUE(onScreenClear(onScreen(corner))) << "node " << i;
        }
    }
    // Along every leg of the path, and a step beyond both ends, where enemies stand.
    std::vector<engine::Vec3> path = {board.spawn + engine::Vec3(1, 0, 0)};
    path.push_back(board.spawn);
    path.insert(path.end(), board.checkpoints.begin(), board.checkpoints.end());
    path.push_back(board.checkpoints.back() + engine::Vec3(-1, 0, 0));
    for (size_t leg = 0; leg + 1 < path.size(); ++leg) {
        for (int step = 0; step <= 10; ++step) {
            const engine::Vec3 at = path[leg] + (path[leg + 1] - path[leg]) * (step / 10.0f);
            EXPECT_TRUE(onScreenClear(onScreen(at))) << "path leg " << leg << " step " << step;
        }
    }
    for (int i = 0; i < static_cast<int>(board.nodes.size()); ++i) {
        run("tap " + std::to_string(i));
        EXPECT_EQ(dump()["BuildManager"]["selectedNode"], i) << "node " << i << " takes a tap";
    }
}

TEST_F(BoardView, ANodeTheZoomedInViewHidesTakesNoTapAndTheDriverSaysWhy) {
    const game::BoardLayout& board = game::BoardLayout::standard();
    int underInterface = -1;
    int offScreen = -1;
    for (int i = 0; i < static_cast<int>(board.nodes.size()); ++i) {
        const engine::Vec2 at = onScreen(board.nodes[static_cast<size_t>(i)]);
        if (at.y < 0.0f || at.y >= 1280.0f) {
            offScreen = i;
        } else if (engine::isPointerOverInterface(scene(), at)) {
            underInterface = i;
        }
    }
    ASSERT_NE(offScreen, -1) << "the far end of the board lies beyond the zoomed-in view";
    std::optional<std::string> error = driver.runLine("tap " + std::to_string(offScreen));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("is off the screen"), std::string::npos) << *error;

    if (underInterface == -1) {
        // Pan until a node lies under the bar at the top.
        for (int n = 0; n < 60 && underInterface == -1; ++n) {
            const engine::Vec3 p = component<game::CameraControl>().object().position();
            component<game::CameraControl>().object().setPosition(p + engine::Vec3(0.1f, 0, 0));
            frames(1);
            for (int i = 0; i < static_cast<int>(board.nodes.size()); ++i) {
                const engine::Vec2 at = onScreen(board.nodes[static_cast<size_t>(i)]);
                if (at.y >= 0.0f && engine::isPointerOverInterface(scene(), at)) {
                    underInterface = i;
                }
            }
        }
    }
    ASSERT_NE(underInterface, -1);
    error = driver.runLine("tap " + std::to_string(underInterface));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("which takes the touch"), std::string::npos) << *error;

    // A finger there lands on the interface, not on the node behind it.
    const engine::Vec2 at = onScreen(board.nodes[static_cast<size_t>(underInterface)]);
    touch("down", at);
    touch("up", at);
    EXPECT_EQ(dump()["BuildManager"]["selectedNode"], nullptr);
}

}  // namespace
}  // namespace battle_test
