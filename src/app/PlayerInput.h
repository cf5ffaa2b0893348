#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Input;
class UiEventSystem;
}  // namespace engine

namespace app {

class ReplayRecorder;

/// The one way the player's actions in the window reach the game: fingers and the back key go to
/// the game's input, typing to the text field being edited. A recorder, when attached, is told
/// of each action as it happens, so that a replay can feed the same actions at the same moments.
class PlayerInput {
public:
    PlayerInput(engine::Input& input, engine::UiEventSystem& interface);

    void pressFinger(int finger, engine::Vec2 position);
    void moveFinger(int finger, engine::Vec2 position);
    void releaseFinger(int finger, engine::Vec2 position);
    void cancelAllFingers();
    void pressBackKey();
    /// The window lost the focus: a running battle pauses.
    void loseFocus(engine::Engine& engine);

    bool wantsTextInput() const;
    const std::string& composition() const;
    void typeText(std::string_view utf8);
    void setComposition(std::string utf8);
    void eraseBackward();
    void endEdit();

    /// Tells `recorder` of every action from now on; nullptr stops telling.
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

private:
    engine::Input& input_;
    engine::UiEventSystem& interface_;
    ReplayRecorder* recorder_ = nullptr;
};

}  // namespace app
