#pragma once

namespace engine {

/// The clock of play. Game time is real time scaled by `timeScale`, one frame at a time, with each
/// scaled frame capped at `kMaxFrameTime`.
struct Time {
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    double gameTime = 0.0;   // scaled seconds since the engine started
    double realTime = 0.0;   // real seconds since the engine started
    float deltaTime = 0.0f;  // scaled length of the current frame
    float realDeltaTime = 0.0f;
    float timeScale = 1.0f;
    long frame = 0;            // frames run so far; the current frame's number while it runs
    int targetFrameRate = 60;  // a wish for the window loop; headless runs ignore it
    double physicsBacklog = 0.0;
};

}  // namespace engine
