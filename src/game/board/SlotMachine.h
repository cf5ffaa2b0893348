#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;

/// The slot machine on its window: each time the window opens it spins its reel through the four
/// tier words three times, slows to the drawn one, lands on it with a glow in its colour (a
/// super hero also flashes the screen; a legendary one flashes it gold and plays its fanfare)
/// and closes the window. The window opens where it leaves the tile being summoned to in view.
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
    /// The reel's frames from top to bottom; the middle one holds the word.
    std::vector<engine::Ref<engine::Image>> reel;
    /// Lights up around the middle frame in the drawn tier's colour when the reel lands.
    engine::Ref<engine::Object> glow;
    /// The window's two places (canvas units from the centre): above the board's middle and
    /// below it, and the height it covers; it opens in the one clear of the selected tile.
    float upperY = 0.0f;
    float lowerY = 0.0f;
    float height = 0.0f;

    /// The colour each tier word is shown in.
    static engine::Color wordColor(const std::string& slotWord);

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onFrame(float deltaTime) override;

private:
    engine::Routine spin();
    void show(int word, float stepSeconds);
    void land(int word);
    void placeClearOfTile();
    void rollReel();

    int shownWord_ = 0;
    float stepAge_ = 0.0f;
    float stepSeconds_ = kSpinStep;
    float glowLeft_ = 0.0f;
    std::vector<float> frameHomes_;  // each frame's place in the window when the reel stands
};

}  // namespace game
