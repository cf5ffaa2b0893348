/*
 * Forwards the player's actions to the game's input or to the interface, telling the recorder
 * first when one is attached. Each action is recorded before it takes effect, so the record keeps
 * the order in which the actions came. The recorder is not owned: it has to stay alive until
 * setRecorder() replaces or clears it.
 */
#include "app/PlayerInput.h"

#include "app/FocusPause.h"
#include "app/ReplayRecorder.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"

namespace app {

PlayerInput::PlayerInput(engine::Input& input, engine::UiEventSystem& interface)
    : input_(input), interface_(interface) {}

void PlayerInput::pressFinger(int finger, engine::Vec2 position) {
    if (recorder_ != nullptr) {
        recorder_->finger("press", finger, position);
    }
    input_.pressFinger(finger, position);
}

void PlayerInput::moveFinger(int finger, engine::Vec2 position) {
    if (recorder_ != nullptr) {
        recorder_->finger("move", finger, position);
    }
    input_.moveFinger(finger, position);
}

void PlayerInput::releaseFinger(int finger, engine::Vec2 position) {
    if (recorder_ != nullptr) {
        recorder_->finger("release", finger, position);
    }
    input_.releaseFinger(finger, position);
}

void PlayerInput::cancelAllFingers() {
    if (recorder_ != nullptr) {
        recorder_->line("input cancel-all");
    }
    input_.cancelAllFingers();
}

void PlayerInput::pressBackKey() {
    if (recorder_ != nullptr) {
        recorder_->line("input back");
    }
    input_.pressBackKey();
}

// Touches neither the input nor the interface: the pause acts on the engine directly.
void PlayerInput::loseFocus(engine::Engine& engine) {
    if (recorder_ != nullptr) {
        recorder_->line("input focus-lost");
    }
    pauseForFocusLoss(engine);
}

// Queries like this one and composition() change nothing, so they are not recorded.
bool PlayerInput::wantsTextInput() const {
    return interface_.wantsTextInput();
}

const std::string& PlayerInput::composition() const {
    return interface_.composition();
}

void PlayerInput::typeText(std::string_view utf8) {
    if (recorder_ != nullptr) {
        recorder_->text("type", utf8);
    }
    interface_.typeText(utf8);
}

void PlayerInput::setComposition(std::string utf8) {
    if (recorder_ != nullptr) {
        // Must come before the call below, which moves the text away.
        recorder_->text("compose", utf8);
    }
    interface_.setComposition(std::move(utf8));
}

void PlayerInput::eraseBackward() {
    if (recorder_ != nullptr) {
        recorder_->line("text erase");
    }
    interface_.eraseBackward();
}

void PlayerInput::endEdit() {
    if (recorder_ != nullptr) {
        recorder_->line("text done");
    }
    interface_.endEdit();
}

}  // namespace app
