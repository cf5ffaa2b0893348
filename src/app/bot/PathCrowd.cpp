/*
 * Turns separate looks at the path into totals for each wave: a look credits the time since the
 * last one to the wave and enemy count seen then, and stores its own for the next.
 */
#include "app/bot/PathCrowd.h"

#include <algorithm>

namespace app::bot {

// Grows waves_ on demand, so a returned pointer holds only until the next call.
PathCrowd::Wave* PathCrowd::waveAt(int wave) {
    if (wave < 1) {
        return nullptr;
    }
    if (waves_.size() < static_cast<size_t>(wave)) {
        waves_.resize(static_cast<size_t>(wave));
    }
    return &waves_[static_cast<size_t>(wave - 1)];
}

void PathCrowd::look(int wave, int enemies, double gameSeconds) {
    // The previous look's count held until now, in the wave it was made in.
    if (Wave* previous = waveAt(lastWave_)) {
        const double seconds = std::max(0.0, gameSeconds - lastSeconds_);
        previous->seconds += seconds;
        previous->enemySeconds += seconds * lastEnemies_;
        if (lastEnemies_ > 0) {
            previous->busySeconds += seconds;
        }
    }
    if (Wave* current = waveAt(wave)) {
        current->peak = std::max(current->peak, enemies);
    }
    lastWave_ = wave;
    lastEnemies_ = std::max(enemies, 0);
    lastSeconds_ = gameSeconds;
}

}  // namespace app::bot
