#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades and locks a whole part of the interface: everything on its object and below it.
/// Groups nest: alphas multiply, and any group that is not interactable (or does not block
/// raycasts) switches that off for everything below it.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    static constexpr const char* kClassName = "CanvasGroup";

    /// What the groups over an object add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return alpha_; }
    /// Clamped to [0, 1].
    void setAlpha(float alpha);
    /// Buttons and input fields below respond to touches only while this is set.
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    /// While unset, touches pass through every widget below as if it were not there.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    /// Combines every group on `object` and on its ancestors.
    static Effect combinedOver(const Object& object);

    void describe(FieldVisitor& visitor) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
