/*
 * Presses and lit changes of a button; whether it responds is worked out afresh at each click.
 */
#include "engine/ui/Button.h"

#include "engine/core/Journal.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::isInteractable() const {
    return interactable_ && isActive() && CanvasGroup::combinedOver(object()).interactable;
}

void Button::setLit(bool lit) {
    // Setting the same state again stops here, so the log gets a line only when the state changes.
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    Journal::record("log",
                    {std::string(lit ? "button lit: " : "button unlit: ") + object().name()});
}

bool Button::click() {
    if (!isInteractable()) {
        return false;
    }
    onClick_.invoke();
    return true;
}

void Button::describe(FieldVisitor& visitor) {
    visitor.value("interactable", interactable_);
    visitor.value("lit", lit_);
    std::string bound = onClick_.operationNames();  // shown only
    visitor.value("onClick", bound);
}

}  // namespace engine
