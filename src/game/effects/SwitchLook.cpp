/*
 * Recolours a two-state button from a callback that is asked anew on each refresh.
 */
#include "game/effects/SwitchLook.h"

namespace game {

void SwitchLook::describe(engine::FieldVisitor& v) {
    v.value("face", face);
    v.value("caption", caption);
    v.value("shownOn", shownOn_);
}

void SwitchLook::show() {
    // An unset `isOn` counts as off, since calling an empty std::function throws.
    shownOn_ = isOn && isOn();
    if (face) {
        face->setColor(shownOn_ ? onFace : offFace);
    }
    if (caption) {
        caption->setColor(shownOn_ ? onCaption : offCaption);
    }
}

}  // namespace game
