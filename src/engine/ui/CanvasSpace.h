#pragma once

#include "engine/core/CanvasShape.h"
#include "engine/core/Math.h"

namespace engine {

/// Canvas pixels (from the top-left, y down) to canvas units (from the centre, y up).
inline Vec2 pixelToCanvas(Vec2 pixel) {
    const CanvasSpace& space = CanvasSpace::current();
    return {pixel.x - space.width() * 0.5f, space.height() * 0.5f - pixel.y};
}

/// Canvas units (from the centre, y up) to canvas pixels (from the top-left, y down).
inline Vec2 canvasToPixel(Vec2 canvas) {
    const CanvasSpace& space = CanvasSpace::current();
    return {canvas.x + space.width() * 0.5f, space.height() * 0.5f - canvas.y};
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
