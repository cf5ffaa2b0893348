// The battle camera rig: dragging along the board, the release clamp, the view button, and the
// Hell light pulse, played through driver touches and calls.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/render/Light.h"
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

    // A drag that moves the finger up the screen by `pixels` in steps, then lifts it.
    void dragUp(float pixels, int steps = 4) {
        const float x = 360.0f;
        float y = 700.0f;
        run("touch down " + std::to_string(x) + " " + std::to_string(y));
        for (int i = 0; i < steps; ++i) {
            y -= pixels / static_cast<float>(steps);
            run("touch move " + std::to_string(x) + " " + std::to_string(y));
        }
        run("touch up " + std::to_string(x) + " " + std::to_string(y));
    }
};

TEST_F(CameraTest, DraggingUpThePanelMovesTheRigUpTheBoard) {
    const float before = rig().position().x;
    dragUp(100.0f);
    // speed 0.03 x field of view 60 / 130 per pixel.
    EXPECT_NEAR(rig().position().x - before, 100.0f * 0.03f * 60.0f / 130.0f, 1e-3f);
}

TEST_F(CameraTest, ReleaseClampsIntoTheBounds) {
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {{11.75f, 11.72f}, {11.7f, 11.7f}, {5.5f, 6.0f}, {8.0f, 8.0f}};
    for (const Case& c : cases) {
        const engine::Vec3 p = rig().position();
        rig().setPosition({c.x, p.y, p.z});
        run("touch down 360 700");
        run("touch up 360 700");
        EXPECT_FLOAT_EQ(rig().position().x, c.expected) << "released at " << c.x;
    }
}

TEST_F(CameraTest, ADragPastTheUpperBoundStopsThere) {
    const engine::Vec3 p = rig().position();
    rig().setPosition({11.9f, p.y, p.z});
    run("touch down 360 700");
    run("touch move 360 600");
    EXPECT_FLOAT_EQ(rig().position().x, 11.9f) << "beyond 11.8 a drag up does nothing";
    run("touch move 360 700");
    EXPECT_LT(rig().position().x, 11.9f) << "a drag down still moves it back";
}

TEST_F(CameraTest, NoDragWhileABoxIsOpenOrInTheFittedView) {
    const float start = rig().position().x;
    game::BattleFlags::boxIsOpen = true;
    dragUp(100.0f);
    EXPECT_FLOAT_EQ(rig().position().x, start);
    game::BattleFlags::boxIsOpen = false;

    run("call CameraControl.SettingsCameraButton");
    dragUp(100.0f);
    EXPECT_EQ(rig().position(), CameraControl::kFittedPosition);
}

TEST_F(CameraTest, TheViewButtonSwitchesAndComesBackToTheZoomedInPlace) {
    dragUp(150.0f);
    ASSERT_NE(rig().position(), CameraControl::kZoomedInPosition);

    run("call CameraControl.SettingsCameraButton");
    json state = dump();
    EXPECT_EQ(control().mode, "FIT TO SCREEN");
    EXPECT_EQ(rig().position(), CameraControl::kFittedPosition);
    EXPECT_EQ(state["texts"]["CameraControl.cameraText"],
              game::Localization::Translation("zoomedOut"));
    EXPECT_EQ(state["active"]["CameraControl.sideBarStable"], true);
    EXPECT_EQ(state["active"]["CameraControl.infoButton"], false);

    run("call CameraControl.SettingsCameraButton");
    state = dump();
    EXPECT_EQ(control().mode, "ZOOMED IN");
    EXPECT_EQ(rig().position(), CameraControl::kZoomedInPosition);
    EXPECT_EQ(state["texts"]["CameraControl.cameraText"],
              game::Localization::Translation("zoomedIn"));
    EXPECT_EQ(state["active"]["CameraControl.sideBarStable"], false);
    EXPECT_EQ(state["active"]["CameraControl.infoButton"], true);
}

class HellLightTest : public BattleSession {};

TEST_F(HellLightTest, PulsesOnlyInHellAndComesBackAfterWholeCycles) {
    for (const char* difficulty : {"Easy", "Hell"}) {
        startBattle(difficulty);
        auto& light = component<game::LightControl>();
        const float start = light.light->intensity();
        // One cycle is 40 steps of 0.07 s (2.8 s, 168 frames); a quarter in, the light is at
        // its lowest.
        frames(40);
        const float lowest = light.light->intensity();
        frames(128);
        EXPECT_NEAR(light.light->intensity(), start, 1e-4f) << difficulty;
        if (std::string(difficulty) == "Hell") {
            EXPECT_NEAR(lowest, start - 0.2f, 0.03f);
        } else {
            EXPECT_EQ(lowest, start);
        }
    }
}

}  // namespace
}  // namespace battle_test
