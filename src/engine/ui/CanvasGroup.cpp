/*
 * Works out the joint effect of nested groups by walking from an object up to its root on every
 * call, so changed flags count at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::combinedOver(const Object& object) {
    Effect effect;
    // The object's own groups count too. Alphas of 0.5 on it and 0.5 on its parent give 0.25.
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        for (const auto& component : at->components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                effect.alpha *= group->alpha_;
                effect.interactable = effect.interactable && group->interactable_;
                effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
            }
        }
    }
    return effect;
}

void CanvasGroup::describe(FieldVisitor& visitor) {
    visitor.value("alpha", alpha_);
    visitor.value("interactable", interactable_);
    visitor.value("blocksRaycasts", blocksRaycasts_);
}

}  // namespace engine
