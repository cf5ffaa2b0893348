#pragma once

#include "engine/core/Component.h"

namespace game {

/// The quest screen on the GameManager object. For now it only opens and closes the screen;
/// the quests themselves come later.
class Quest final : public engine::ComponentOf<Quest> {
public:
    static constexpr const char* kClassName = "Quest";

    engine::Ref<engine::Object> questScreen;  // the quest window
    bool active = false;                      // the screen is open

    bool isOpen() const { return active; }
    /// Closes an open screen, resuming the game at the stored speed; otherwise opens it and
    /// pauses the game, unless another window holds the battle.
    void questButton();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
};

}  // namespace game
