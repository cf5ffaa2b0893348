#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// An RGBA colour, each channel a float in [0, 1] (not clamped: bright effects may go above 1).
/// Converts to and from Vec4, so it can be handed to the interface, which keeps colours as Vec4.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// Opaque white.
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    Color(Vec4 rgba) : r(rgba.r), g(rgba.g), b(rgba.b), a(rgba.a) {}
    operator Vec4() const { return {r, g, b, a}; }

    /// From 0-255 channel values, as colour pickers give them; out-of-range values are clamped.
    static constexpr Color fromBytes(int red, int green, int blue, int alpha = 255) {
        return {byteToUnit(red), byteToUnit(green), byteToUnit(blue), byteToUnit(alpha)};
    }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
    /// The yellow of warning colours, (1, 0.92, 0.016).
    static constexpr Color yellow() { return {1.0f, 0.92f, 0.016f}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Channel by channel from `from` (t = 0) to `to` (t = 1); t is clamped to [0, 1].
    static constexpr Color lerp(Color from, Color to, float t) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k};
    }

    bool operator==(const Color&) const = default;

private:
    static constexpr float byteToUnit(int value) {
        return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
    }
};

}  // namespace engine
