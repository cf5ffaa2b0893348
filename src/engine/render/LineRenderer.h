#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

/// A flat strip through a list of points in world space, for beams and bolts. Fewer than two
/// points draw nothing.
class LineRenderer : public ComponentOf<LineRenderer> {
public:
    static constexpr const char* kClassName = "LineRenderer";

    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
    size_t pointCount() const { return points_.size(); }
    /// Grows or shrinks the list; new points are at the origin.
    void setPointCount(size_t count) { points_.resize(count, Vec3(0.0f)); }
    /// Sets point `index`; an index past the end is ignored.
    void setPoint(size_t index, Vec3 point);

    /// In world units; at least 0.
    float width() const { return width_; }
    void setWidth(float width) { width_ = width < 0.0f ? 0.0f : width; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    void describe(FieldVisitor& visitor) override;

private:
    std::vector<Vec3> points_;
    float width_ = 0.1f;
    Color color_;
};

}  // namespace engine
