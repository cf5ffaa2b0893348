#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Makes the widget on its object (usually an Image) pressable; a tap on that widget or on any
/// widget below it presses the nearest button above. Callbacks are copied along with a template,
/// so bind them on the copy, not on the template.
class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kClassName = "Button";

    /// The button's own flag; see isInteractable for whether it responds.
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    /// Active, its own flag set, and every canvas group above it interactable.
    bool isInteractable() const;

    UiEvent<>& onClick() { return onClick_; }
    const UiEvent<>& onClick() const { return onClick_; }

    /// A press: runs the onClick callbacks in order, only while the button is interactable.
    /// Returns whether it ran them.
    bool click();

    void describe(FieldVisitor& visitor) override;

private:
    bool interactable_ = true;
    UiEvent<> onClick_;
};

}  // namespace engine
