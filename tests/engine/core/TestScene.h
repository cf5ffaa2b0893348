#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Journal.h"

namespace engine::testing {

/// One headless frame.
inline constexpr double kFrame = 1.0 / 60.0;

/// An Engine playing one scene built by a lambda, driven in frames of 1/60 s.
/// Only one Engine may exist at a time, so each test makes its own TestScene.
class TestScene {
public:
    static constexpr int kIndex = 0;

    explicit TestScene(SceneBuilder build = [](Scene&) {}) {
        Journal::clear();
        engine.registerScene(kIndex, "test", std::move(build));
        engine.loadSceneNow(kIndex);
    }

    Scene& scene() const { return engine.scene(); }
    const Time& time() const { return engine.time(); }

    void runFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    /// Runs whole frames covering `seconds` of real time.
    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Runs frames until `done` holds, at most `limit` of them; the number run, or -1.
    int runUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int run = 1; run <= limit; ++run) {
            engine.runFrame(kFrame);
            if (done()) {
                return run;
            }
        }
        return -1;
    }

    /// The log lines written since the last call.
    static std::vector<std::string> takeLog() {
        std::vector<std::string> lines;
        for (auto& entry : Journal::drain("log")) {
            lines.push_back(entry.empty() ? std::string() : std::move(entry.front()));
        }
        return lines;
    }

    Engine engine;
};

}  // namespace engine::testing
