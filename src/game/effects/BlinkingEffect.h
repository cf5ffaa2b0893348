#pragma once

#include "engine/core/Component.h"

namespace game {

/// Blinks its object's canvas group while the object is active: 0.3 s hidden, 0.3 s shown, in
/// real time so it keeps blinking while the game is paused.
class blinkingEffect final : public engine::ComponentOf<blinkingEffect> {
public:
    static constexpr const char* kClassName = "blinkingEffect";
    void onEnable() override;

private:
    engine::Routine blink();
};

}  // namespace game
