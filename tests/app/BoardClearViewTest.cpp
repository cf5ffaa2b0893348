// What a new player sees of the board in the first battle: the node panel comes only with a
// selected tile, so that enemies on the path's last crossing of the board are seen; in the close
// view the end of the path is in sight above every panel, and up the board the spawn is clear of
// them; with the whole board in view no part of the interface stands over the spawn or the end of
// the path, a tile selected or not, nor does the upgrade window, and the action bar has no hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FreshPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiHitTest.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/board/BoardLayout.h"

namespace battle_test {
namespace {

class BoardClearView : public FreshPlayer {
protected:
    engine::Vec2 onScreen(engine::Vec3 world) {
        const engine::Vec3 at = engine::Camera::main(scene())->worldToScreenPoint(world);
        return {at.x, at.y};
    }
    static bool onTheScreen(engine::Vec2 pixel) {
        return pixel.x >= 0.0f && pixel.x < 720.0f && pixel.y >= 0.0f && pixel.y < 1280.0f;
    }
    void expectInViewAndClear(engine::Vec3 world, const char* what) {
        const engine::Vec2 at = onScreen(world);
        EXPECT_TRUE(onTheScreen(at)) << what << " at " << at.x << ", " << at.y;
        EXPECT_FALSE(engine::isPointerOverInterface(scene(), at))
            << what << " at " << at.x << ", " << at.y;
    }
    engine::UiRect rectOf(const std::string& name) {
        return scene().find(name)->getComponent<engine::Widget>()->worldRect();
    }
    // The middle of the path's last crossing of the board, before its short leg to the end.
    static engine::Vec3 lastCrossing() {
        const game::BoardLayout& board = game::BoardLayout::standard();
        const size_t n = board.checkpoints.size();
        return (board.checkpoints[n - 3] + board.checkpoints[n - 2]) * 0.5f;
    }
    void expectTheEndsOfThePathInView(const char* where) {
        SCOPED_TRACE(where);
        const game::BoardLayout& board = game::BoardLayout::standard();
        expectInViewAndClear(board.checkpoints.back(), "the end of the path");
        expectInViewAndClear(board.spawn, "the spawn");
    }
};

// The close view: the battle starts with the end of the path in sight, and a selected tile's
// panel and a hero's information window, which stand apart, keep it so; up the board the spawn
// lies clear of them all.
TEST_F(BoardClearView, TheCloseViewKeepsTheEndOfThePathInSightAboveEveryPanel) {
    playIntoTheFirstBattle("enEN");
    const engine::Vec3 end = game::BoardLayout::standard().checkpoints.back();
    expectInViewAndClear(end, "the end, nothing selected");

    tapNode(0);
    frames(60);  // the view glides
    ASSERT_TRUE(shown("NodeUI"));
    expectInViewAndClear(end, "the end, a tile selected");
    tapOn("NodeActionButton");  // summon
    waitFor([&] { return !dump()["nodes"][0]["unit"].is_null(); }, 6, "the summon");
    frames(60);
    ASSERT_TRUE(shown("NodeUI"));
    tapOn("heroInfoButton");
    frames(60);
    expectInViewAndClear(end, "the end, a hero's information open");
    EXPECT_GE(rectOf("UnitInfoWindow").min().y - rectOf("NodeUI").max().y, 12.0f)
        << "the information window stands apart from the node panel";

    // Up the board, by drags, until the spawn is in sight (a drag lets the tile go).
    const engine::Vec3 spawn = game::BoardLayout::standard().spawn;
    for (int drag = 0; drag < 8 && onScreen(spawn).y < 200.0f; ++drag) {
        touch("down", {360.0f, 250.0f});
        for (int step = 1; step <= 5; ++step) {
            touch("move", {360.0f, 250.0f + 80.0f * static_cast<float>(step)});
        }
        touch("up", {360.0f, 650.0f});
    }
    frames(60);
    expectInViewAndClear(spawn, "the spawn, the information open");
    tapNode(19);
    frames(60);
    ASSERT_TRUE(shown("NodeUI"));
    expectInViewAndClear(spawn, "the spawn, a tile selected, the information open");
    tapOn("heroInfoButton");
    frames(60);
    expectInViewAndClear(spawn, "the spawn, a tile selected");
    tapNode(19);
    frames(60);
    ASSERT_FALSE(shown("NodeUI"));
    expectInViewAndClear(spawn, "the spawn, nothing selected");
}

TEST_F(BoardClearView, TheNodePanelComesWithASelectionAndLeavesThePathsEndsInView) {
    playIntoTheFirstBattle("enEN");
    EXPECT_FALSE(shown("NodeUI")) << "nothing is selected";
    expectInViewAndClear(lastCrossing(), "the path's last crossing");

    run("tap 0");
    EXPECT_TRUE(shown("NodeUI"));
    EXPECT_TRUE(buttonNamed("NodeActionButton").isInteractable());
    run("tap 0");
    EXPECT_FALSE(shown("NodeUI")) << "tapped again, the tile is let go";

    // The information window left open goes with the close view, which alone offers HERO INFO.
    tapOn("heroInfoButton");
    frames(30);
    tapOn("cameraTextButton");
    frames(30);
    EXPECT_FALSE(component<game::InfoWindowSlide>().open);
    expectTheEndsOfThePathInView("whole board, nothing selected");

    // Every tile of the whole board is wide enough to read what stands on it: its front edge,
    // measured across through the camera.
    const game::BoardLayout& layout = game::BoardLayout::standard();
    const float half = layout.nodeSize * 0.5f;
    float narrowest = 1e9f;
    for (const engine::Vec3 node : layout.nodes) {
        const engine::Vec2 left = onScreen(node + engine::Vec3(-half, 0.0f, -half));
        const engine::Vec2 right = onScreen(node + engine::Vec3(-half, 0.0f, half));
        narrowest = std::min(narrowest, std::abs(right.x - left.x));
    }
    EXPECT_GE(narrowest, 52.0f);
    for (int node : {0, 19}) {
        run("tap " + std::to_string(node));
        EXPECT_EQ(dump()["BuildManager"]["selectedNode"].is_null(), false) << "tile " << node;
        run("tap " + std::to_string(node));
    }
    run("tap 19");
    EXPECT_TRUE(shown("NodeUI"));
    expectTheEndsOfThePathInView("whole board, a tile selected");
    run("tap 19");

    // HERO INFO is not there with the whole board in view: the other two take its room.
    EXPECT_FALSE(shown("heroInfoButton"));
    const engine::UiRect bar = rectOf("ActionBar");
    const engine::UiRect upgrade = rectOf("damageUpgradeButton");
    const engine::UiRect quest = rectOf("questButton");
    EXPECT_LT(upgrade.min().x - bar.min().x, 40.0f);
    EXPECT_LT(quest.min().x - upgrade.max().x, 40.0f);
    EXPECT_LT(bar.max().x - quest.max().x, 40.0f);

    // The upgrade window leaves both ends of the path in view while the battle runs under it.
    tapOn("damageUpgradeButton");
    ASSERT_TRUE(shown("UpgradeWindow"));
    const game::BoardLayout& board = game::BoardLayout::standard();
    for (const engine::Vec3 end : {board.spawn, board.checkpoints.back()}) {
        const engine::Vec2 at = onScreen(end);
        EXPECT_FALSE(rectOf("UpgradeWindow").contains(engine::pixelToCanvas(at)))
            << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace battle_test
