#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace app {

/// Where the 720 x 1280 portrait canvas sits in a window of any size: scaled as large as fits,
/// kept in proportion and centred, with bars on the two sides that are left over. Works in any
/// pixel unit the window reports (window points for the mouse, framebuffer pixels for drawing).
struct Letterbox {
    /// The canvas rectangle in window pixels, from the top-left; whole pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The largest 9:16 rectangle that fits a window of `windowWidth` x `windowHeight`, centred.
    /// A window with no area gives an empty rectangle.
    static Letterbox fit(int windowWidth, int windowHeight);

    /// Window pixels per canvas pixel.
    float scale() const;
    bool empty() const { return width <= 0 || height <= 0; }

    /// A window point as canvas pixels (0..720, 0..1280 from the top-left); none in the bars.
    std::optional<engine::Vec2> toCanvas(engine::Vec2 windowPoint) const;
    /// Like toCanvas, but a point in the bars moves to the nearest canvas edge (for a drag that
    /// leaves the canvas).
    engine::Vec2 toCanvasClamped(engine::Vec2 windowPoint) const;
    /// A canvas pixel as a window point.
    engine::Vec2 toWindow(engine::Vec2 canvasPixel) const;
    /// The y of the rectangle counted from the bottom of a window `windowHeight` tall, as GL
    /// viewports count it.
    int bottomY(int windowHeight) const { return windowHeight - y - height; }
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The first size of the window on a display whose usable area is `usableWidth` x
/// `usableHeight`: 9:16, 90 % of the usable height, narrower if the width asks for it, and never
/// larger than the canvas's own 720 x 1280 times two.
WindowSize initialWindowSize(int usableWidth, int usableHeight);

}  // namespace app
