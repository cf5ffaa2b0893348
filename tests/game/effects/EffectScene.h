#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/EngineSetup.h"

namespace game::test {

/// An engine with one small scene of our own, run frame by frame at 60 frames a second: enough
/// to drive the presentation effects without the rest of the game.
class EffectScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::Engine engine{game::engineDefinition()};

    /// Builds the scene with `builder` and starts it (creation and enable steps run now).
    void load(std::function<void(engine::Scene&)> builder) {
        engine.registerScene(0, "Effects", std::move(builder));
        engine.loadScene(0);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    engine::Scene& scene() { return engine.scene(); }
};

}  // namespace game::test
