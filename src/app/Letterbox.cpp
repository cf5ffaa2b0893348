/*
 * Places the canvas in a window and converts points between the two. fit computes the rectangle
 * once, and the other methods only read it, mapping by the share of its width and height a point
 * lies at. A rectangle with no area is checked for first, as the conversions would divide by zero.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

// For a canvas of 1080 x 1920 in a window of 1920 x 1080 the scale is min(1.78, 0.5625) = 0.5625.
// The width 607.5 rounds to 608, the height is 1080, and x = (1920 - 608) / 2 = 656.
Letterbox Letterbox::fit(int windowWidth, int windowHeight, const engine::CanvasSpace& canvas) {
    Letterbox box;
    box.canvasWidth = canvas.width();
    box.canvasHeight = canvas.minHeight();
    if (windowWidth <= 0 || windowHeight <= 0) {
        return box;
    }
    box.canvasHeight =
        canvas.heightFor(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    const float kWidth = box.canvasWidth;
    const float kHeight = box.canvasHeight;
    const float scale = std::min(static_cast<float>(windowWidth) / kWidth,
                                 static_cast<float>(windowHeight) / kHeight);
    // Keeps rounding from making a side larger than the window or, in a very thin window, zero.
    box.width = std::clamp(static_cast<int>(std::lround(kWidth * scale)), 1, windowWidth);
    box.height = std::clamp(static_cast<int>(std::lround(kHeight * scale)), 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

// With a top inset of 100, a bar of 40 above and a scale of 0.5, (100 - 40) / 0.5 = 120 canvas
// units are kept. An inset that ends within the bar gives 0.
engine::SafeArea Letterbox::safeArea(float topInset, float bottomInset, int windowHeight) const {
    const float perUnit = scale();
    if (!(perUnit > 0.0f)) {
        return {};
    }
    const float barAbove = static_cast<float>(y);
    const float barBelow = static_cast<float>(bottomY(windowHeight));
    return {std::max(topInset - barAbove, 0.0f) / perUnit,
            std::max(bottomInset - barBelow, 0.0f) / perUnit};
}

// Taken from the rounded width, so it can differ slightly from the scale fit used: 608 / 1080 is
// 0.563, not 0.5625.
float Letterbox::scale() const {
    return canvasWidth > 0.0f ? static_cast<float>(width) / canvasWidth : 0.0f;
}

// All four edges count as inside, so a result can equal the canvas width or height itself.
std::optional<engine::Vec2> Letterbox::toCanvas(engine::Vec2 windowPoint) const {
    if (empty() || windowPoint.x < static_cast<float>(x) || windowPoint.y < static_cast<float>(y) ||
        windowPoint.x > static_cast<float>(x + width) ||
        windowPoint.y > static_cast<float>(y + height)) {
        return std::nullopt;
    }
    return toCanvasClamped(windowPoint);
}

engine::Vec2 Letterbox::toCanvasClamped(engine::Vec2 windowPoint) const {
    if (empty()) {
        return {0.0f, 0.0f};
    }
    const float u = (windowPoint.x - static_cast<float>(x)) / static_cast<float>(width);
    const float v = (windowPoint.y - static_cast<float>(y)) / static_cast<float>(height);
    return {std::clamp(u, 0.0f, 1.0f) * canvasWidth, std::clamp(v, 0.0f, 1.0f) * canvasHeight};
}

// Does not clamp: a point outside the canvas lands outside the rectangle.
engine::Vec2 Letterbox::toWindow(engine::Vec2 canvasPixel) const {
    if (empty()) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    return {static_cast<float>(x) + canvasPixel.x / canvasWidth * static_cast<float>(width),
            static_cast<float>(y) + canvasPixel.y / canvasHeight * static_cast<float>(height)};
}

// A usable area of 1920 x 1080 and a canvas of 1080 x 1920 give a height of 0.9 * 1080 = 972 and a
// width of 546.75, rounded to 547. An area of zero or less gives the canvas size itself.
WindowSize initialWindowSize(int usableWidth, int usableHeight, const engine::CanvasSpace& canvas) {
    const float kWidth = canvas.width();
    const float kHeight = canvas.minHeight();
    if (usableWidth <= 0 || usableHeight <= 0) {
        return {static_cast<int>(kWidth), static_cast<int>(kHeight)};
    }
    float height = std::min(0.9f * static_cast<float>(usableHeight), 2.0f * kHeight);
    float width = height * kWidth / kHeight;
    if (width > 0.9f * static_cast<float>(usableWidth)) {
        width = 0.9f * static_cast<float>(usableWidth);
        height = width * kHeight / kWidth;
    }
    return {std::max(1, static_cast<int>(std::lround(width))),
            std::max(1, static_cast<int>(std::lround(height)))};
}

}  // namespace app
