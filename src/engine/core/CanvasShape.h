#pragma once

#include "engine/core/Math.h"

namespace engine {

// The interface is laid out on a logical canvas of a fixed width in units, whatever the window
// size; its height follows the shape of the screen between a least and a greatest height (the
// front end shows the canvas as large as fits, and a screen of another shape around it).
// Interface positions are in canvas units with the origin at the centre of the canvas and y
// pointing up. Touches arrive in canvas pixels instead: from the top-left corner, y down.

/// The canvas a game lays its interface out on. The defaults are a square canvas that never
/// changes its height; a game fills in its own.
struct CanvasDef {
    float width = 1000.0f;
    /// The height at the widest screen shape the canvas follows: the one the interface is
    /// drawn up for, and the one a screen wider than that shows, centred.
    float minHeight = 1000.0f;
    /// The height at the narrowest screen shape; on a narrower screen the canvas stays at this
    /// height and the screen shows bars above and below it.
    float maxHeight = 1000.0f;
};

/// The rows at the top and the bottom of the canvas that the device keeps for itself (a notch,
/// a home indicator), in canvas units. Interface anchored to an edge stays clear of them.
struct SafeArea {
    float top = 0.0f;
    float bottom = 0.0f;
};

/// The canvas of the running game. The engine installs its definition's canvas when it is made,
/// and the front end sets the height that fits the screen, between frames.
class CanvasSpace {
public:
    /// A canvas of `def` at its least height, apart from the current one (to work out a layout).
    explicit CanvasSpace(const CanvasDef& def = {});

    static const CanvasSpace& current();
    /// Installs `def` at its least height with no safe area.
    static void configure(const CanvasDef& def);
    /// Sets the height, kept within the definition's least and greatest height.
    static void setHeight(float height);
    static void setSafeArea(SafeArea area);

    float width() const { return def_.width; }
    float height() const { return height_; }
    Vec2 size() const { return {def_.width, height_}; }
    float minHeight() const { return def_.minHeight; }
    float maxHeight() const { return def_.maxHeight; }
    SafeArea safeArea() const { return safeArea_; }
    /// The height the canvas takes on a screen `screenWidth` x `screenHeight` (any units): the
    /// screen's own shape, kept within the least and greatest height.
    float heightFor(float screenWidth, float screenHeight) const;

private:
    CanvasDef def_;
    float height_;
    SafeArea safeArea_;
};

}  // namespace engine
