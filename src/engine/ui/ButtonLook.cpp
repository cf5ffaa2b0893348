#include "engine/ui/ButtonLook.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

// A pressed face changes shade: a light one darkens, a dark one lights up (darkening a dark
// button would not show).
constexpr float kPressedShade = 0.72f;
constexpr float kPressedLift = 0.2f;
constexpr float kPressedInset = 0.03f;
// An off part keeps a trace of its colour, so a red button stays a dull red, and is darker.
constexpr float kOffColourKept = 0.25f;
constexpr float kOffShade = 0.55f;
// A lit face breathes towards white and back, slowly enough to read as an invitation.
constexpr double kLitPulseSeconds = 1.4;
constexpr float kLitPulseDepth = 0.28f;

float luminanceOf(Vec4 color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

}  // namespace

ButtonState buttonStateOf(const Button& button, const UiEventSystem& events, bool underModal) {
    if (underModal || !button.isInteractable()) {
        return ButtonState::Off;
    }
    if (events.isPressed(button)) {
        return ButtonState::Pressed;
    }
    return button.lit() ? ButtonState::Lit : ButtonState::Live;
}

ButtonLook buttonLook(ButtonState state, Vec4 color, bool face, double realTime) {
    const Vec3 rgb(color);
    switch (state) {
        case ButtonState::Live:
            break;
        case ButtonState::Lit:
            if (face) {
                const double phase = std::fmod(realTime, kLitPulseSeconds) / kLitPulseSeconds;
                const float wave =
                    0.5f - 0.5f * static_cast<float>(std::cos(phase * 6.283185307179586));
                return {Vec4(rgb + (Vec3(1.0f) - rgb) * (kLitPulseDepth * wave), color.a), 0.0f};
            }
            break;
        case ButtonState::Pressed:
            if (face) {
                const Vec3 pressed = luminanceOf(color) > 0.3f
                                         ? rgb * kPressedShade
                                         : rgb + (Vec3(1.0f) - rgb) * kPressedLift;
                return {Vec4(pressed, color.a), kPressedInset};
            }
            break;
        case ButtonState::Off: {
            const Vec3 grey(luminanceOf(color));
            const Vec3 dull = grey + (rgb - grey) * kOffColourKept;
            return {Vec4(dull * kOffShade, color.a), 0.0f};
        }
    }
    return {color, 0.0f};
}

}  // namespace engine
