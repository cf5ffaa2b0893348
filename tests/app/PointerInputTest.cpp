#include "app/PointerInput.h"

#include <gtest/gtest.h>

#include "app/PlayerInput.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiEventSystem.h"
#include "game/state/EngineSetup.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A wide page of 1000 x 800 points: the portrait canvas in the middle, bars on both sides.
class PointerInputTest : public ::testing::Test {
protected:
    engine::Input input;
    engine::UiEventSystem interface;
    app::PlayerInput player{input, interface};
    app::PointerInput page{player};
    app::Letterbox box =
        app::Letterbox::fit(1000, 800, engine::CanvasSpace(game::engineDefinition().canvas));

    // A page point at canvas fraction (u, v).
    Vec2 at(float u, float v) const {
        return {static_cast<float>(box.x) + u * static_cast<float>(box.width),
                static_cast<float>(box.y) + v * static_cast<float>(box.height)};
    }
};

TEST_F(PointerInputTest, EveryTouchIsAFingerOfItsOwnFromTheLowestFreeId) {
    page.touchStart(71, at(0.25f, 0.5f), box);
    page.touchStart(9, at(0.75f, 0.5f), box);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_NEAR(input.touch(0).position.x, 180.0f, 1.0f);
    EXPECT_NEAR(input.touch(1).position.x, 540.0f, 1.0f);
    EXPECT_FLOAT_EQ(input.touch(1).position.y, input.touch(0).position.y);

    // The first finger lifts; a new touch takes its id while the second stays down.
    page.touchEnd(71, at(0.25f, 0.5f), box);
    input.beginFrame();
    input.beginFrame();
    page.touchStart(12, at(0.5f, 0.25f), box);
    page.touchMove(9, at(0.5f, 0.5f), box);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).fingerId, 0);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(PointerInputTest, APressInTheBarsDoesNothingAndADragIntoThemStaysOnTheEdge) {
    ASSERT_GT(box.x, 20);
    page.touchStart(1, {10.0f, 400.0f}, box);  // the bar left of the canvas
    page.mouseDown(0, {990.0f, 400.0f}, box);  // the bar right of it
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);

    page.mouseDown(0, at(0.5f, 0.5f), box);
    input.beginFrame();
    page.mouseMove({2.0f, 400.0f}, box);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 0.0f);
    page.mouseUp(0, {1000.0f, 400.0f}, box);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 720.0f);
}

TEST_F(PointerInputTest, OnlyTheMainMouseButtonIsAFingerAndItSharesIdsWithTouches) {
    page.mouseDown(2, at(0.5f, 0.5f), box);
    page.mouseDown(1, at(0.5f, 0.5f), box);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);

    page.touchStart(5, at(0.2f, 0.2f), box);
    page.mouseDown(0, at(0.5f, 0.5f), box);
    page.mouseUp(2, at(0.5f, 0.5f), box);  // another button lifting leaves the finger down
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(PointerInputTest, LosingThePageLiftsEveryFingerSoNoneIsLeftDown) {
    engine::Engine engine;
    page.touchStart(3, at(0.5f, 0.5f), box);
    page.mouseDown(0, at(0.4f, 0.4f), box);
    input.beginFrame();
    page.lose(engine);
    input.beginFrame();
    for (int i = 0; i < input.touchCount(); ++i) {
        EXPECT_NE(input.touch(i).phase, TouchPhase::Began);
        EXPECT_NE(input.touch(i).phase, TouchPhase::Moved);
        EXPECT_NE(input.touch(i).phase, TouchPhase::Stationary);
    }
    // A touch that ends after the loss is no finger any more; a new one starts at id 0.
    page.touchEnd(3, at(0.5f, 0.5f), box);
    input.beginFrame();
    page.touchStart(4, at(0.5f, 0.5f), box);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
}

TEST_F(PointerInputTest, BackIsTheBackKey) {
    page.back();
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
}

}  // namespace
