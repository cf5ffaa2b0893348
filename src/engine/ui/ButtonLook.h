#pragma once

#include "engine/core/Math.h"

namespace engine {

class Button;
class UiEventSystem;

/// What a button shows of itself at a glance. Every state's look is worked out in buttonLook,
/// the one place that maps a state to colours.
enum class ButtonState {
    Live,     // responds to a tap
    Pressed,  // a finger holds it
    Off,      // does nothing now: greyed
    Lit,      // responds and asks to be pressed: it pulses gently
};

/// Off while the button does not respond (its own flag, its object or a canvas group above it,
/// or it lies under an open modal window); pressed while a finger that went down on it is still
/// over it; lit while it responds and is lit; live otherwise.
ButtonState buttonStateOf(const Button& button, const UiEventSystem& events,
                          bool underModal = false);

/// How one widget of a button is drawn in a state.
struct ButtonLook {
    Vec4 color;
    /// How far the button's face sinks in on each side, as a share of its shorter side.
    float inset = 0.0f;
};

/// The look of a widget of colour `color` that belongs to a button in `state`; `face` says
/// whether the widget is the button's own face (its image) rather than a caption or a part on
/// it. Off parts are grey and dark but stay as opaque as they were, so nothing behind shows
/// through them; a pressed face sinks in and changes shade; a lit face breathes towards white
/// and back, `realTime` seconds (real time, so it goes on in a paused game) into its pulse.
ButtonLook buttonLook(ButtonState state, Vec4 color, bool face, double realTime = 0.0);

}  // namespace engine
