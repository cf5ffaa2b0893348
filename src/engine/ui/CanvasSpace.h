#pragma once

#include "engine/core/Math.h"

namespace engine {

// The interface is laid out on a portrait logical canvas of 720 x 1280 units, whatever the window
// size (the front end letterboxes it). Interface positions are in canvas units with the origin at
// the centre of the canvas and y pointing up, so the canvas spans x in [-360, 360] and
// y in [-640, 640]. Touches arrive in canvas pixels instead: from the top-left corner, y down.

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

/// Canvas pixels (from the top-left, y down) to canvas units (from the centre, y up).
inline Vec2 pixelToCanvas(Vec2 pixel) {
    return {pixel.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - pixel.y};
}

/// Canvas units (from the centre, y up) to canvas pixels (from the top-left, y down).
inline Vec2 canvasToPixel(Vec2 canvas) {
    return {canvas.x + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - canvas.y};
}

/// An axis-aligned rectangle in canvas units, given by its centre and its size.
struct UiRect {
    Vec2 center{0.0f};
    Vec2 size{0.0f};

    Vec2 min() const { return center - size * 0.5f; }
    Vec2 max() const { return center + size * 0.5f; }
    /// Edges count as inside, so a tap on the border of two widgets hits both.
    bool contains(Vec2 point) const {
        const Vec2 lo = min();
        const Vec2 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }
};

}  // namespace engine
