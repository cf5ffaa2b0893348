#pragma once

#include "engine/core/Math.h"

namespace engine {

class Button;
class InputField;
class Scene;
class Widget;

/// What a touch lands on.
struct UiHit {
    /// The topmost widget under the touch that takes touches, or nullptr.
    Widget* widget = nullptr;
    /// The nearest button on that widget's object or above it (up to its canvas), which a tap
    /// would press; it may not be interactable. nullptr when there is none.
    Button* button = nullptr;
    /// Likewise the nearest input field.
    InputField* inputField = nullptr;
};

/// Whether a touch at `pixel` (canvas pixels from the top-left) lands on the interface: on an
/// active raycast-target widget of an active canvas that no canvas group lets touches through,
/// or anywhere while a modal window is open.
bool isPointerOverInterface(const Scene& scene, Vec2 pixel);

/// The widget a touch at `pixel` lands on (the one drawn on top) and what a tap there would use.
/// While a modal window is open nothing under it is reached: a touch outside it lands on the
/// window itself, with no button or field.
UiHit topmostAt(const Scene& scene, Vec2 pixel);

}  // namespace engine
