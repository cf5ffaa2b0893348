/*
 * Runs an endless routine, started whenever the component is enabled, that looks up the canvas
 * group again before each change, so while the group is missing the cycle simply goes on without
 * it.
 */
#include "game/effects/BlinkingEffect.h"

#include "engine/ui/CanvasGroup.h"

namespace game {

void blinkingEffect::onEnable() {
    startRoutine(blink());
}

engine::Routine blinkingEffect::blink() {
    for (;;) {
        if (auto* group = object().getComponent<engine::CanvasGroup>()) {
            group->setAlpha(0.0f);
        }
        co_await engine::WaitRealSeconds(0.3f);
        if (auto* group = object().getComponent<engine::CanvasGroup>()) {
            group->setAlpha(1.0f);
        }
        co_await engine::WaitRealSeconds(0.3f);
    }
}

}  // namespace game
