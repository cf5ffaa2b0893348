/*
 * Saves the typed player name to the settings when the done action fires, after stripping its
 * control characters.
 */
#include "game/title/Username.h"

#include "game/state/Settings.h"

namespace game {

void Username::describe(engine::FieldVisitor& v) {
    v.value("_inputField", _inputField);
    v.action("doneButtonPressed", [this] { doneButtonPressed(); });
}

void Username::doneButtonPressed() {
    settings().setString("PlayerName", withoutControlCharacters(_inputField->text()));
}

}  // namespace game
