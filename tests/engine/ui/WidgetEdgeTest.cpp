#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiHitTest.h"

namespace engine {
namespace {

// A 720-wide canvas from 1280 to 1680 tall, with a top bar, a bottom bar and a whole-screen shade
// laid out for 1280.
class WidgetEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CanvasSpace::configure({720.0f, 1280.0f, 1680.0f});
        shade.setRaycastTarget(false);
    }

    UiTestScene ui;
    Object& root = ui.canvas();
    Widget& top = ui.widget("Top", root, {0.0f, 592.0f}, {720.0f, 96.0f});
    Widget& onTop = ui.widget("OnTop", top.object(), {300.0f, 0.0f}, {80.0f, 80.0f});
    Widget& bottom = ui.widget("Bottom", root, {0.0f, -574.0f}, {720.0f, 132.0f});
    Widget& middle = ui.widget("Middle", root, {0.0f, 100.0f}, {600.0f, 400.0f});
    Widget& shade = ui.widget("Shade", root, {0.0f, 0.0f}, {720.0f, 1280.0f});
};

TEST_F(WidgetEdgeTest, EdgesAndGrowthFollowTheCanvasHeightAndTheSafeArea) {
    top.setEdgeAnchor(EdgeAnchor::Top);
    bottom.setEdgeAnchor(EdgeAnchor::Bottom);
    shade.setGrowsWithCanvas(true);
    struct Case {
        float height;
        SafeArea safe;
        float topY, bottomY, shadeHeight;
    };
    const Case cases[] = {
        {1280.0f, {}, 592.0f, -574.0f, 1280.0f},              // laid out for this height
        {1560.0f, {}, 732.0f, -714.0f, 1560.0f},              // 140 more at each edge
        {1680.0f, {}, 792.0f, -774.0f, 1680.0f},              // the tallest
        {1900.0f, {}, 792.0f, -774.0f, 1680.0f},              // no taller than that
        {1560.0f, {60.0f, 30.0f}, 672.0f, -684.0f, 1560.0f},  // a notch and a home bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " safe " << c.safe.top);
        CanvasSpace::setHeight(c.height);
        CanvasSpace::setSafeArea(c.safe);
        EXPECT_FLOAT_EQ(top.worldPosition().y, c.topY);
        EXPECT_FLOAT_EQ(onTop.worldPosition().y, c.topY);  // it moves with its bar
        EXPECT_FLOAT_EQ(bottom.worldPosition().y, c.bottomY);
        EXPECT_FLOAT_EQ(middle.worldPosition().y, 100.0f);
        EXPECT_FLOAT_EQ(shade.size().y, c.shadeHeight);
        EXPECT_FLOAT_EQ(shade.worldRect().size.y, c.shadeHeight);
        // What it was given stays as given.
        EXPECT_EQ(top.anchoredPosition(), Vec2(0.0f, 592.0f));
        EXPECT_EQ(shade.size().x, 720.0f);
    }
}

TEST_F(WidgetEdgeTest, TouchesFindTheBarsWhereTheyNowStand) {
    bottom.setEdgeAnchor(EdgeAnchor::Bottom);
    CanvasSpace::setHeight(1680.0f);
    EXPECT_EQ(topmostAt(ui.scene(), {360.0f, 1670.0f}).widget, &bottom);
    EXPECT_EQ(topmostAt(ui.scene(), {360.0f, 1250.0f}).widget, nullptr);
}

}  // namespace
}  // namespace engine
