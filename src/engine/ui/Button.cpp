/*
 * Runs the bound callbacks on a press only if the button's own flag, its active state and the
 * canvas groups over it all allow it at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::isInteractable() const {
    return interactable_ && isActive() && CanvasGroup::combinedOver(object()).interactable;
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
    std::string bound = onClick_.operationNames();  // shown only
    visitor.value("onClick", bound);
}

}  // namespace engine
