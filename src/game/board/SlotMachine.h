#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;

/// The slot machine on its window: each time the window opens it spins through the four tier
/// words three times, stops on the drawn one and closes the window.
class SlotMachine final : public engine::ComponentOf<SlotMachine> {
public:
    static constexpr const char* kClassName = "SlotMachine";
    static constexpr float kSpinStep = 0.1f;
    static constexpr int kSpinCycles = 3;
    static constexpr float kRevealStep = 0.5f;
    static constexpr float kRevealHold = 1.0f;

    engine::Ref<engine::Text> txt;           // shows the tier word
    std::string input;                       // slot word of the drawn tier, set by the summon
    engine::Ref<AudioManager> audioManager;  // taken each time the animation starts

    /// The colour each tier word is shown in.
    static engine::Color wordColor(const std::string& slotWord);

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

private:
    engine::Routine spin();
    void show(const char* slotWord);
};

}  // namespace game
