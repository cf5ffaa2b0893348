#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

/// Marks a window that the back key closes. Put it on the window's panel object (the one whose
/// image is the window) and name the button that closes it: the back key presses that button, so
/// it closes the window exactly as the player's tap would. Without a button it hides the window.
class CloseOnBack final : public engine::ComponentOf<CloseOnBack> {
public:
    static constexpr const char* kClassName = "CloseOnBack";

    engine::Ref<engine::Button> closeButton;

    void describe(engine::FieldVisitor& v) override;
};

/// Closes the topmost open window of `scene` that carries CloseOnBack: the one drawn last, as a
/// touch would find it; a window slid off the screen counts as closed. Returns false when no such
/// window is open. While a modal window is open only it and what lies over it count; one that
/// carries no CloseOnBack takes the key and nothing closes (returns true).
bool closeTopmostWindow(engine::Scene& scene);

}  // namespace game
