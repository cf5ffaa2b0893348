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

    /// Lit: it asks to be pressed (a quest ready, the next step of a lesson) and pulses gently
    /// while it responds. A change is written to the log, naming the button's object.
    bool lit() const { return lit_; }
    void setLit(bool lit);

    UiEvent<>& onClick() { return onClick_; }
    const UiEvent<>& onClick() const { return onClick_; }

    /// A press: runs the onClick callbacks in order, only while the button is interactable.
    /// Returns whether it ran them.
    bool click();

    void describe(FieldVisitor& visitor) override;

private:
    bool interactable_ = true;
    bool lit_ = false;
    UiEvent<> onClick_;
};

}  // namespace engine
