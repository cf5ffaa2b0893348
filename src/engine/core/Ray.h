#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

/// A half line from `origin` along a unit `direction`. The direction given is normalized; a zero
/// (or non-finite) direction is kept as zero, and such a ray hits nothing.
class Ray {
public:
    Ray(Vec3 origin, Vec3 direction) : origin_(origin), direction_(0.0f) {
        const float length = glm::length(direction);
        if (length > 0.0f && std::isfinite(length)) {
            direction_ = direction / length;
        }
    }

    Vec3 origin() const { return origin_; }
    Vec3 direction() const { return direction_; }
    bool hasDirection() const { return direction_ != Vec3(0.0f); }
    /// The point `distance` world units along the ray.
    Vec3 pointAt(float distance) const { return origin_ + direction_ * distance; }

private:
    Vec3 origin_;
    Vec3 direction_;
};

}  // namespace engine
