/*
 * Replaces single points of a line within its current length and shows its fields to a visitor,
 * the point count as a local that never resizes the list.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

void LineRenderer::setPoint(size_t index, Vec3 point) {
    if (index < points_.size()) {
        points_[index] = point;
    }
}

void LineRenderer::describe(FieldVisitor& visitor) {
    int count = static_cast<int>(points_.size());  // shown only
    visitor.value("pointCount", count);
    visitor.value("width", width_);
    visitor.value("color.r", color_.r);
    visitor.value("color.g", color_.g);
    visitor.value("color.b", color_.b);
    visitor.value("color.a", color_.a);
    // Enabled has no field here, so a local is shown and then written back.
    bool on = enabled();
    visitor.value("enabled", on);
    setEnabled(on);
}

}  // namespace engine
