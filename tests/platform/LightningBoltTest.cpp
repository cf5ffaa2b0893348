// The lightning-bolt line effect: between points or anchors, jagged, flickering, drawn while
// active.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "platform/LightningBolt.h"

namespace {

using engine::Vec3;

// The scene builder runs inside loadSceneNow, so all three refs are filled before a test body
// starts. No frame has run by then, so a test sets its points or anchors first and calls frames()
// before it reads the line.
class LightningBoltTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Ref<platform::LightningBolt> bolt;
    engine::Ref<engine::Object> from;
    engine::Ref<engine::Object> to;

    LightningBoltTest() {
        engine.registerScene(0, "bolt", [this](engine::Scene& scene) {
            bolt = scene.createObject("Bolt").addComponent<platform::LightningBolt>();
            from = scene.createObject("From");
            to = scene.createObject("To");
            to->setPosition({4.0f, 0.0f, 0.0f});
        });
        engine.loadSceneNow(0);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(1.0 / 60.0);
        }
    }
    // The renderer is looked up on the bolt's own object and dereferenced without a check, so it
    // has to be there before a test calls this.
    const engine::LineRenderer& line() const {
        return *bolt->object().getComponent<engine::LineRenderer>();
    }
};

TEST_F(LightningBoltTest, AJaggedLineBetweenTwoFixedPoints) {
    bolt->SetStartPoint({0.0f, 1.0f, 0.0f});
    bolt->SetEndPoint({0.0f, 1.0f, 5.0f});
    frames(1);
    const auto& points = line().points();
    // A line of n segments has n + 1 points, both ends included.
    ASSERT_EQ(points.size(), static_cast<size_t>(bolt->segments + 1));
    EXPECT_EQ(points.front(), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(points.back(), Vec3(0.0f, 1.0f, 5.0f));
    float widest = 0.0f;
    for (const Vec3& point : points) {
        // This bolt runs along z at x = 0, y = 1, so the distance from its axis is the length of
        // (x, y - 1). The small allowance on maxJitter absorbs float rounding.
        const float sideways = glm::length(Vec3(point.x, point.y - 1.0f, 0.0f));
        widest = std::max(widest, sideways);
        EXPECT_LE(sideways, bolt->maxJitter + 1e-4f);
    }
    EXPECT_GT(widest, 0.01f);  // it zigzags
}

TEST_F(LightningBoltTest, ItFlickersToANewShapeAndFollowsItsAnchors) {
    bolt->SetStartAnchor(from);
    bolt->SetEndAnchor(to);
    frames(1);
    std::set<float> shapes;
    for (int i = 0; i < 12; ++i) {
        // Point 2 lies inside the line, and the anchors stand still during the loop, so a change
        // in its y can come only from a new shape. Twelve frames last 0.2 seconds, about 4 shapes
        // at 20 a second, and asking for 3 leaves room for where the first change falls.
        shapes.insert(line().points()[2].y);
        frames(1);
    }
    EXPECT_GE(shapes.size(), 3u);  // 20 new shapes a second
    to->setPosition({0.0f, 0.0f, 7.0f});
    frames(1);
    EXPECT_EQ(line().points().back(), Vec3(0.0f, 0.0f, 7.0f));
    // An anchor that is gone leaves that end on its fixed point.
    bolt->SetEndPoint({1.0f, 2.0f, 3.0f});
    engine.scene().remove(*to);
    frames(2);
    EXPECT_EQ(line().points().back(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(LightningBoltTest, NothingIsDrawnWhileItsObjectIsInactive) {
    frames(1);
    bolt->object().setActive(false);
    // No frame runs between the switch and the search, so the renderer has to drop out of the
    // results at once, and come back just as directly.
    EXPECT_TRUE(engine.scene().findComponents<engine::LineRenderer>().empty());
    bolt->object().setActive(true);
    EXPECT_EQ(engine.scene().findComponents<engine::LineRenderer>().size(), 1u);
}

}  // namespace
