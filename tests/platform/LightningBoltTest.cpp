// The lightning bolt: a zigzag from anchor to anchor, redrawn every frame while active.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "platform/LightningBolt.h"

namespace platform {
namespace {

TEST(LightningBoltTest, RunsFromAnchorToAnchorAndFlickersWithoutTouchingTheGamesRandom) {
    engine::Engine engine;
    engine::Ref<LightningBolt> bolt;
    engine::Ref<engine::Object> target;
    engine.registerScene(0, "bolt", [&](engine::Scene& scene) {
        engine::Object& hero = scene.createObject("hero");
        hero.setPosition({1.0f, 0.0f, 0.0f});
        target = scene.createObject("target");
        target->setPosition({1.0f, 0.0f, 6.0f});
        auto& made = scene.createObject("bolt").addComponent<LightningBolt>();
        made.startObject = hero;
        made.endObject = target;
        bolt = made;
    });
    engine.loadSceneNow(0);
    engine.random().setSeed(42);
    const int expectedDraw = [] {
        engine::Random random;
        random.setSeed(42);
        return random.range(0, 1000);
    }();

    engine.runFrame(1.0 / 60.0);
    ASSERT_TRUE(bolt->line);
    const std::vector<engine::Vec3> first = bolt->line->points();
    ASSERT_EQ(first.size(), static_cast<size_t>(bolt->segments) + 1);
    EXPECT_EQ(first.front(), engine::Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(first.back(), engine::Vec3(1.0f, 0.0f, 6.0f));
    for (const engine::Vec3& point : first) {
        EXPECT_LE(std::abs(point.x - 1.0f), bolt->jitter + 1e-5f);
        EXPECT_LE(std::abs(point.y), bolt->jitter + 1e-5f);
    }

    target->setPosition({3.0f, 0.0f, 6.0f});
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(bolt->line->points().back(), engine::Vec3(3.0f, 0.0f, 6.0f)) << "follows its anchor";
    EXPECT_NE(bolt->line->points()[1], first[1]) << "a new zigzag every frame";
    EXPECT_EQ(engine.random().range(0, 1000), expectedDraw);
}

}  // namespace
}  // namespace platform
