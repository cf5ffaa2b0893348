/*
 * Drives a canvas group's alpha from one running clock: enabling resets it, each frame advances
 * it, and both then write the alpha for that moment.
 */
#include "game/title/OverlayFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void OverlayFade::describe(engine::FieldVisitor& v) {
    v.value("fadeInSeconds", fadeInSeconds);
    v.value("holdSeconds", holdSeconds);
    v.value("fadeOutSeconds", fadeOutSeconds);
}

float OverlayFade::alphaAt(float elapsed) const {
    if (elapsed < fadeInSeconds) {
        return elapsed / fadeInSeconds;
    }
    elapsed -= fadeInSeconds + holdSeconds;
    if (elapsed <= 0.0f) {
        return 1.0f;
    }
    if (fadeOutSeconds <= 0.0f) {
        return 1.0f;
    }
    // With lengths 1, 2 and 4, second 5 leaves 5 - 3 = 2 here, so the alpha is 1 - 2/4 = 0.5.
    return std::max(0.0f, 1.0f - elapsed / fadeOutSeconds);
}

void OverlayFade::onEnable() {
    elapsed_ = 0.0f;
    apply();
}

void OverlayFade::onFrame(float deltaTime) {
    elapsed_ += deltaTime;
    apply();
}

void OverlayFade::apply() {
    if (auto* group = object().getComponent<engine::CanvasGroup>()) {
        group->setAlpha(alphaAt(elapsed_));
    }
}

}  // namespace game
