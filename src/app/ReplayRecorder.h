#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CanvasShape.h"
#include "engine/core/Math.h"

namespace engine {
class Clock;
class SettingsStore;
}  // namespace engine

namespace app {

/// Writes a session played in the window as a driver script that plays it again headless, frame
/// for frame: first the store as it was and the scene the session opened with, then for every
/// frame the player's actions before it and the clock millisecond its random draws read.
///
/// The window runs frames of exactly 1/60 s while it records (the driver's frame), and the game
/// reads the clock through `clock()`, which holds one millisecond for the whole frame.
class ReplayRecorder {
public:
    ReplayRecorder(std::ostream& out, const engine::SettingsStore& store, int firstScene);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The clock the game reads while recording.
    std::shared_ptr<engine::Clock> clock() const;

    /// Around each frame: `millisecond` is the real clock's at the frame's start.
    void beginFrame(int millisecond);
    void endFrame();
    /// Writes the frames not yet written; the script is complete after this.
    void finish();

    // --- the player's actions, as `PlayerInput` reports them ------------------------------
    void finger(const char* action, int finger, engine::Vec2 position);
    void text(const char* action, std::string_view utf8);
    /// A script line as it stands, run before the next frame.
    void line(std::string scriptLine);

    /// A word as the script reads it back: quoted and escaped where needed.
    static std::string quoted(std::string_view word);

private:
    class FrameClock;
    void writeFrames();
    /// The screen's height when it is not the one the script last set (a replay starts at the
    /// least height).
    void writeScreen();

    std::ostream& out_;
    std::shared_ptr<FrameClock> clock_;
    std::vector<std::string> actions_;  // since the last frame
    long framesPending_ = 0;
    int clockWritten_ = -1;
    float screenWritten_ = engine::CanvasSpace::current().minHeight();
};

}  // namespace app
