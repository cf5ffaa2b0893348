/*
 * Fills the class-wide battle counters on the component's first frame and lists them for the field
 * visitor.
 */
#include "game/state/PlayerStats.h"

#include "game/state/Settings.h"

namespace game {

void PlayerStats::describeClassWide(engine::FieldVisitor& v) {
    v.value("rounds", rounds);
    v.value("Money", Money);
    v.value("Lives", Lives);
    v.value("Stage", Stage);
    v.value("Diamond", Diamond);
    v.value("difficulty", difficulty);
}

void PlayerStats::describe(engine::FieldVisitor& v) {
    v.value("startMoney", startMoney);
    v.value("startLives", startLives);
}

void PlayerStats::onFirstFrame() {
    // Read first, since the diamonds and lives below depend on it. `rounds` is left as it was.
    difficulty = storedDifficulty();
    Diamond = difficulty == "Easy" ? 3 : 2;
    Money = startMoney;
    if (difficulty == "Inf") {
        // Changes the field itself, so describe() shows 20 as well.
        startLives = 20;
    }
    Lives = startLives;
    Stage = 0;
}

}  // namespace game
