/*
 * Keeps one process-wide canvas that configure() replaces and the setters adjust in place, with
 * the height held within the definition's bounds.
 */
#include "engine/core/CanvasShape.h"

#include <algorithm>

namespace engine {

namespace {

CanvasSpace& installed() {
    static CanvasSpace space;
    return space;
}

}  // namespace

CanvasSpace::CanvasSpace(const CanvasDef& def) : def_(def), height_(def.minHeight) {
    // std::clamp needs its lower bound not above its upper one, so a smaller maximum is raised to
    // the minimum.
    def_.maxHeight = std::max(def.minHeight, def.maxHeight);
}

const CanvasSpace& CanvasSpace::current() {
    return installed();
}

void CanvasSpace::configure(const CanvasDef& def) {
    installed() = CanvasSpace(def);
}

void CanvasSpace::setHeight(float height) {
    CanvasSpace& space = installed();
    space.height_ = std::clamp(height, space.def_.minHeight, space.def_.maxHeight);
}

void CanvasSpace::setSafeArea(SafeArea area) {
    installed().safeArea_ = {std::max(area.top, 0.0f), std::max(area.bottom, 0.0f)};
}

float CanvasSpace::heightFor(float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
        return def_.minHeight;
    }
    // With width 1000, a 500 by 1000 screen asks for 2000 units before clamping.
    return std::clamp(def_.width * screenHeight / screenWidth, def_.minHeight, def_.maxHeight);
}

}  // namespace engine
