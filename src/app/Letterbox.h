#pragma once

#include <optional>

#include "engine/core/CanvasShape.h"
#include "engine/core/Math.h"

namespace app {

/// Where the portrait canvas sits in a window of any size. The canvas takes the window's shape
/// while that lies between its least and greatest height (the window and the web page both ask
/// here); outside that range it keeps the nearest shape, is scaled as large as fits and centred,
/// with bars on the two sides (a wide window) or above and below (a very tall one). Works in any
/// pixel unit the window reports (window points for the mouse, framebuffer pixels for drawing).
struct Letterbox {
    /// The canvas rectangle in window pixels, from the top-left; whole pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// The canvas it shows, in canvas units.
    float canvasWidth = 0.0f;
    float canvasHeight = 0.0f;

    /// The canvas of `canvas`'s shape and range for a window of `windowWidth` x `windowHeight`,
    /// as large as fits, centred. A window with no area gives an empty rectangle at the least
    /// height.
    static Letterbox fit(int windowWidth, int windowHeight,
                         const engine::CanvasSpace& canvas = engine::CanvasSpace::current());

    /// Window pixels per canvas pixel.
    float scale() const;
    bool empty() const { return width <= 0 || height <= 0; }

    /// A window point as canvas pixels from the top-left; none in the bars.
    std::optional<engine::Vec2> toCanvas(engine::Vec2 windowPoint) const;
    /// Like toCanvas, but a point in the bars moves to the nearest canvas edge (for a drag that
    /// leaves the canvas).
    engine::Vec2 toCanvasClamped(engine::Vec2 windowPoint) const;
    /// A canvas pixel as a window point.
    engine::Vec2 toWindow(engine::Vec2 canvasPixel) const;
    /// The y of the rectangle counted from the bottom of a window `windowHeight` tall, as GL
    /// viewports count it.
    int bottomY(int windowHeight) const { return windowHeight - y - height; }
    /// The canvas rows that the device keeps for itself (a notch, a home indicator) when it keeps
    /// `topInset` and `bottomInset` window pixels at the top and the bottom of a window
    /// `windowHeight` tall: the part of each that reaches into the canvas, in canvas units; a bar
    /// above or below the canvas takes its share first.
    engine::SafeArea safeArea(float topInset, float bottomInset, int windowHeight) const;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The first size of the window on a display whose usable area is `usableWidth` x
/// `usableHeight`: 9:16, 90 % of the usable height, narrower if the width asks for it, and never
/// larger than the canvas at its least height times two.
WindowSize initialWindowSize(int usableWidth, int usableHeight,
                             const engine::CanvasSpace& canvas = engine::CanvasSpace::current());

}  // namespace app
