#pragma once

#include <vector>

namespace app::bot {

/// How crowded the path was in one battle, wave by wave: each time the bot looks it counts the
/// enemies on the path, and that count stands for the game time until its next look. A busy
/// battle keeps several enemies on the path at once; a quiet one leaves it empty for long.
class PathCrowd {
public:
    /// What one wave saw, from its start to the start of the next.
    struct Wave {
        double seconds = 0.0;       // game seconds while this was the latest wave
        double busySeconds = 0.0;   // of those, with at least one enemy on the path
        double enemySeconds = 0.0;  // enemies on the path times seconds
        int peak = 0;               // the most enemies seen on the path at once
    };

    /// A look at game time `gameSeconds`, during wave `wave` (waves started; before the first
    /// wave nothing is counted), with `enemies` on the path.
    void look(int wave, int enemies, double gameSeconds);

    /// Wave N at index N - 1.
    const std::vector<Wave>& waves() const { return waves_; }
    std::vector<Wave>& waves() { return waves_; }

private:
    Wave* waveAt(int wave);

    std::vector<Wave> waves_;
    int lastWave_ = 0;
    int lastEnemies_ = 0;
    double lastSeconds_ = 0.0;
};

}  // namespace app::bot
