/*
 * Answers the schedule's questions from the arguments alone and keeps no state, so a wave can be
 * asked about before it starts.
 */
#include "game/waves/WaveRules.h"

#include "game/waves/EndlessTables.h"

namespace game::waverules {

bool isBossWave(std::string_view difficulty, int wavesStarted, size_t listLength) {
    const int s = wavesStarted;
    const bool last = static_cast<size_t>(s) + 1 == listLength;
    if (difficulty == "Easy" || difficulty == "Hard") {
        return s == 4 || s == 9 || s == 14 || s == 17 || last;
    }
    if (difficulty == "Hell") {
        return s == 4 || s == 9 || s == 14 || (s >= 17 && s <= 23) || last;
    }
    if (difficulty == "Inf") {
        // Every block repeats the same pattern: with 20 positions, s = 44 gives position 4, a boss
        // wave, and s = 57 gives 17, another. The list length plays no part here.
        const int position = s % kEndlessBlockLength;
        return position == 4 || position == 9 || position == 14 || position >= 17;
    }
    return false;
}

bool offersRewardedVideo(int stage) {
    // The remainder keeps the dividend's sign, so before the first wave it is -1.
    const int position = (stage - 1) % kEndlessBlockLength;
    return position == 8 || position == 13 || position == 16;
}

int diamondsPerWave(std::string_view difficulty) {
    return difficulty == "Easy" ? 3 : 2;
}

}  // namespace game::waverules
