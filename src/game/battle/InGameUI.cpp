/*
 * Copies four PlayerStats counters into their labels on each frame, with no test for change, so
 * callers need not announce one; all four labels must be set.
 */
#include "game/battle/InGameUI.h"

#include <string>

#include "game/state/PlayerStats.h"

namespace game {

void InGameUI::describe(engine::FieldVisitor& v) {
    v.value("Waves", Waves);
    v.value("Lives", Lives);
    v.value("Money", Money);
    v.value("Diamond", Diamond);
}

void InGameUI::onFrame(float) {
    Waves->setText(std::to_string(PlayerStats::Stage));
    Lives->setText(std::to_string(PlayerStats::Lives));
    Money->setText(std::to_string(PlayerStats::Money) + "G");
    Diamond->setText(std::to_string(PlayerStats::Diamond));
}

}  // namespace game
