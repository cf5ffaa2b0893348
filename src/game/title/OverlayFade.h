#pragma once

#include "engine/core/Component.h"

namespace game {

/// Fades its object's canvas group while the object is active, in scaled time from the moment
/// it was shown: up from clear over `fadeInSeconds`, held opaque for `holdSeconds`, then down
/// to clear over `fadeOutSeconds` (a zero length skips that part). Showing it again starts over.
class OverlayFade final : public engine::ComponentOf<OverlayFade> {
public:
    static constexpr const char* kClassName = "OverlayFade";

    float fadeInSeconds = 0.0f;
    float holdSeconds = 0.0f;
    float fadeOutSeconds = 0.0f;

    /// The overlay's opacity `elapsed` seconds after it was shown.
    float alphaAt(float elapsed) const;

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onFrame(float deltaTime) override;

private:
    void apply();
    float elapsed_ = 0.0f;
};

}  // namespace game
