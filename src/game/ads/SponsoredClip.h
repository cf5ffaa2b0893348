#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The screen of an ad that the advertising service leaves to the game to draw (our local
/// stand-in): while the service shows one, it covers the battle with the game's own clip (the
/// logo, the heroes of the four tiers, a countdown to the reward) and a close button, and the
/// battle stands still. Closing it before the countdown ends pays nothing.
class SponsoredClip final : public engine::ComponentOf<SponsoredClip> {
public:
    static constexpr const char* kClassName = "SponsoredClip";

    engine::Ref<engine::Object> screen;               // the clip's cover, shown while it plays
    engine::Ref<engine::Text> countdownText;          // "REWARD IN 5 SEC" / the reward once watched
    std::vector<engine::Ref<engine::Object>> heroes;  // the heroes that march across the clip
    bool showing = false;
    float timeScaleBefore = 1.0f;  // restored when the clip closes

    /// The close button.
    void Close();
    /// The clip's link.
    void Follow();

    /// The countdown in the current language; at 0, that the reward is in.
    static std::string countdownWording(int secondsLeft);

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;
};

}  // namespace game
