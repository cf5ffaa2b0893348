// The battle camera rig: dragging along the board, the release clamp, the view button, and the
// Hell light pulse, played through driver touches and calls.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/board/BoardLayout.h"
#include "game/effects/CameraControl.h"
#include "game/state/BattleFlags.h"

namespace battle_test {
namespace {

using game::CameraControl;

class CameraTest : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        frames(130);  // past the black cover
    }

    CameraControl& control() { return component<CameraControl>(); }
    engine::Object& rig() { return control().object(); }
    engine::Camera& camera() { return *engine::Camera::main(scene()); }
    // Sets x directly and keeps y and z, so tests can start from places outside the drag bounds.
    void placeRig(float x) {
        const engine::Vec3 p = rig().position();
        rig().setPosition({x, p.y, p.z});
        frames(1);  // the camera follows its rig
    }
    // Where the ground seen at `pixel` lies.
    engine::Vec3 groundAt(engine::Vec2 pixel) {
        const engine::Ray ray = camera().screenPointToRay(pixel);
        // Intersects the ray with the plane y = 0: from height 10 with a direction y of -0.5 the
        // distance is 20. The ray must not run parallel to the ground, or this divides by zero.
        return ray.pointAt(-ray.origin().y / ray.direction().y);
    }
    engine::Vec2 onScreen(engine::Vec3 world) {
        const engine::Vec3 at = camera().worldToScreenPoint(world);
        return {at.x, at.y};
    }

    // A drag that moves the finger down the screen by `pixels` (up for a negative number) in
    // steps, then lifts it.
    void drag(float pixels, int steps = 4, bool lift = true, float from = 640.0f) {
        const float x = 360.0f;
        float y = from;
        run("touch down " + std::to_string(x) + " " + std::to_string(y));
        for (int i = 0; i < steps; ++i) {
            y += pixels / static_cast<float>(steps);
            run("touch move " + std::to_string(x) + " " + std::to_string(y));
        }
        if (lift) {
            run("touch up " + std::to_string(x) + " " + std::to_string(y));
        }
    }
};

TEST_F(CameraTest, TheGroundUnderTheFingerStaysUnderItWhileDragging) {
    for (const float pixels : {150.0f, -60.0f}) {
        SCOPED_TRACE(pixels);
        // Halfway between the bounds there is room in both directions, so that neither bound cuts
        // the drag short.
        placeRig((control().dragLow + control().dragHigh) * 0.5f);
        const engine::Vec3 grabbed = groundAt({360.0f, 640.0f});
        drag(pixels, 5, false);
        const engine::Vec2 now = onScreen(grabbed);
        EXPECT_NEAR(now.y, 640.0f + pixels, 1.5f) << "the board moves one to one with the finger";
        EXPECT_NEAR(now.x, 360.0f, 1.5f);
        // Ends the touch where the drag left it, so the next round begins with a new touch down.
        run("touch up 360 " + std::to_string(640.0f + pixels));
    }
}

TEST_F(CameraTest, ReleaseClampsIntoTheBounds) {
    const CameraControl& c = control();
    // The clamp on release is tighter than the drag limit at the upper end, so the board can be
    // pulled past releaseHigh and returns when let go.
    ASSERT_LT(c.releaseHigh, c.dragHigh);
    struct Case {
        float x;
        float expected;
    };
    const float middle = (c.dragLow + c.releaseHigh) * 0.5f;
    // In order: just above the range goes back to releaseHigh, just inside it stays, below it
    // rises to dragLow, and the middle is untouched.
    const Case cases[] = {{c.releaseHigh + 0.03f, c.releaseHigh},
                          {c.releaseHigh - 0.02f, c.releaseHigh - 0.02f},
                          {c.dragLow - 0.5f, c.dragLow},
                          {middle, middle}};
    for (const Case& each : cases) {
        placeRig(each.x);
        // Down and up at the same pixel, so only the release can move the rig.
        run("touch down 360 700");
        run("touch up 360 700");
        EXPECT_FLOAT_EQ(rig().position().x, each.expected) << "released at " << each.x;
    }
}

// The rig starts 0.1 beyond dragHigh. Moving the finger from 600 to 700 would raise x further and
// is blocked without pulling the rig back to the bound; moving it back lowers x and is allowed.
TEST_F(CameraTest, ADragPastTheUpperBoundStopsThere) {
    const float beyond = control().dragHigh + 0.1f;
    placeRig(beyond);
    run("touch down 360 600");
    run("touch move 360 700");
    EXPECT_FLOAT_EQ(rig().position().x, beyond) << "beyond the bound a drag up the board stops";
    run("touch move 360 600");
    EXPECT_LT(rig().position().x, beyond) << "a drag back down the board still moves it";
}

TEST_F(CameraTest, TheZoomedInViewReachesBothEndsOfThePath) {
    const game::BoardLayout& board = game::BoardLayout::standard();
    const float bandTop = centreOf("PauseButton").y + 36.0f;
    const float barTop = centreOf("ActionBar").y - 66.0f;
    EXPECT_FLOAT_EQ(rig().position().x, control().zoomedInPosition.x);
    EXPECT_LT(onScreen(board.checkpoints.back()).y, barTop) << "a battle starts with the end";
    for (size_t i = 0; i < 8; ++i) {
        const float y = onScreen(board.nodes[i]).y;
        EXPECT_TRUE(y > bandTop && y < barTop) << "a battle starts with node " << i << " in view";
    }
    placeRig(control().dragHigh);
    EXPECT_GT(onScreen(board.spawn).y, bandTop) << "the spawn point";
}

// The end of the path is seen above whatever panel is open, or not at all: let go with it behind
// one, the view glides to the nearer of the two. (A drag on the board lets a selected tile go,
// so the information window is the panel that stays while the board is dragged.)
TEST_F(CameraTest, LetGoWithTheEndBehindAPanelTheViewGoesToTheNearerSide) {
    const game::BoardLayout& board = game::BoardLayout::standard();
    run("call UnitInfoWindow.ToggleInfoWindow");
    frames(60);
    const float windowTop = centreOf("UnitInfoWindow").y - 92.0f;
    const float endInSight = rig().position().x;
    EXPECT_LT(onScreen(board.checkpoints.back()).y, windowTop);
    EXPECT_LT(endInSight, control().dragLow) << "lower than with the action bar alone";

    drag(120.0f);  // the end goes down behind the window, a little
    frames(60);
    EXPECT_NEAR(rig().position().x, endInSight, 0.02f) << "back to the end in sight";
    drag(380.0f, 4, true, 380.0f);  // most of the way to the bottom of the screen
    frames(60);
    EXPECT_GT(onScreen(board.checkpoints.back()).y, 1279.0f) << "on to the bottom of the screen";
    const float off = rig().position().x;
    run("call UnitInfoWindow.ToggleInfoWindow");  // the window goes: the end stays out of sight
    frames(60);
    EXPECT_FLOAT_EQ(rig().position().x, off);
    drag(-500.0f, 4, true, 740.0f);  // the end back over the action bar, and past it
    frames(60);
    EXPECT_FLOAT_EQ(rig().position().x, control().dragLow) << "no ground beyond the end";
}

TEST_F(CameraTest, NoDragWhileABoxIsOpenOrInTheFittedView) {
    const float start = rig().position().x;
    game::BattleFlags::boxIsOpen = true;
    drag(100.0f);
    EXPECT_FLOAT_EQ(rig().position().x, start);
    // The flag is shared state and has to be cleared here, or the second half would pass because
    // of the box and not because of the fitted view.
    game::BattleFlags::boxIsOpen = false;

    run("call CameraControl.SettingsCameraButton");
    drag(100.0f);
    EXPECT_EQ(rig().position(), control().fittedPosition);
}

TEST_F(CameraTest, TheViewButtonSwitchesAndComesBackToTheZoomedInPlace) {
    // Moves the rig off its place first; otherwise the last position check could not tell a return
    // to zoomedInPosition from a return to where the view was left.
    drag(150.0f);
    ASSERT_NE(rig().position(), control().zoomedInPosition);

    run("call CameraControl.SettingsCameraButton");
    json state = dump();
    EXPECT_EQ(control().mode, "FIT TO SCREEN");
    EXPECT_EQ(rig().position(), control().fittedPosition);
    EXPECT_EQ(state["texts"]["CameraControl.cameraText"],
              game::Localization::Translation("zoomedOut"));
    EXPECT_EQ(state["active"]["CameraControl.sideBarStable"], true);
    EXPECT_EQ(state["active"]["CameraControl.infoButton"], false);

    run("call CameraControl.SettingsCameraButton");
    // The dump is a snapshot, so it has to be taken again after the second switch.
    state = dump();
    EXPECT_EQ(control().mode, "ZOOMED IN");
    EXPECT_EQ(rig().position(), control().zoomedInPosition);
    EXPECT_EQ(state["texts"]["CameraControl.cameraText"],
              game::Localization::Translation("zoomedIn"));
    EXPECT_EQ(state["active"]["CameraControl.sideBarStable"], false);
    EXPECT_EQ(state["active"]["CameraControl.infoButton"], true);
}

class HellLightTest : public BattleSession {};

TEST_F(HellLightTest, PulsesOnlyInHellAndComesBackAfterWholeCycles) {
    for (const char* difficulty : {"Easy", "Hell"}) {
        startBattle(difficulty);
        // Looked up again after each startBattle, so it belongs to the battle now running.
        auto& light = component<game::LightControl>();
        const float start = light.light->intensity();
        // One cycle is 40 steps of 0.07 s (2.8 s, 168 frames); a quarter in, the light is at
        // its lowest.
        frames(40);
        const float lowest = light.light->intensity();
        // Together with the 40 frames above this makes 168, one whole cycle, so the light must be
        // back at its starting value.
        frames(128);
        EXPECT_NEAR(light.light->intensity(), start, 1e-4f) << difficulty;
        if (std::string(difficulty) == "Hell") {
            // Frame 40 falls slightly before the exact quarter at frame 42, hence the tolerance of
            // 0.03 on the 0.2 drop.
            EXPECT_NEAR(lowest, start - 0.2f, 0.03f);
        } else {
            // Compared exactly, since outside Hell the light must not move at all.
            EXPECT_EQ(lowest, start);
        }
    }
}

}  // namespace
}  // namespace battle_test
